#!/usr/bin/env bash
# Builds the logic layers (everything without widgets), their tests and the
# fuzzers with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder
# of their own, runs them, and fails on any report. Needs what
# `scripts/tidymoor.sh test` installed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TIDYMOOR_SANITIZE_BUILD_DIR:-$here/build-sanitize}"

export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
# -O1 with line tables only: the sanitizers' advice, and the quickest build that
# still names the line of a report.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTIDYMOOR_SANITIZE=ON
cmake --build "$build" --target tidymoor_logic_checks

# A report ends the test program with an error, so the run fails. Leaks are left
# out: the libraries below us (Qt, fontconfig, libvlc) keep memory to the end on purpose.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$build"
exec ctest --output-on-failure --timeout 900 -j "$(nproc)" -L '^logic$'
