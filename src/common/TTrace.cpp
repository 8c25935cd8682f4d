/*
 * Keeps the main thread's trace stack in a fixed array of literal pointers plus a depth counter.
 * Trace pushes and pops under a mutex, and PopAll empties the stack for a report under the same
 * mutex. Peek reads without the lock, which is why the entries and the depth are atomics. The
 * depth keeps counting past Capacity, so pops stay balanced even after deep entries were dropped.
 */
#include "common/TTrace.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

std::mutex StackLock;
std::array<std::atomic<const char *>, TTraceStack::Capacity> Entries{};
std::atomic<int> StackDepth{0};

// Also true inside a catch block, where current_exception is non-null, so handlers add no markers
// of their own.
bool ErrorInFlight()
{
    return std::uncaught_exceptions() > 0 || std::current_exception() != nullptr;
}

// Worker threads keep no trace: the stack describes the main thread only.
bool OffMainThread()
{
    // Without an application object, every thread counts as the main thread.
    const QCoreApplication *App = QCoreApplication::instance();
    return App && QThread::currentThread() != App->thread();
}

} // namespace

void TTraceStack::Trace(const char *Marker, bool Track)
{
    if (!Track || !Marker || ErrorInFlight() || OffMainThread())
        return;
    const std::lock_guard<std::mutex> Guard(StackLock);
    const int Depth = StackDepth.load();
    if (std::strncmp(Marker, "A:", 2) == 0) {
        // Past Capacity only the count grows, so the matching "Z:" pops bring Depth back into the
        // kept range.
        if (Depth < Capacity)
            Entries[Depth].store(Marker);
        StackDepth.store(Depth + 1);
    } else if (std::strncmp(Marker, "Z:", 2) == 0 && Depth > 0) {
        // An exit marker at depth zero is dropped rather than taking the depth below zero.
        StackDepth.store(Depth - 1);
    }
}

QStringList TTraceStack::PopAll()
{
    const std::lock_guard<std::mutex> Guard(StackLock);
    QStringList Popped;
    for (int Depth = StackDepth.load(); Depth > 0; --Depth) {
        // Levels above Capacity were counted but never stored: with Depth 1026, the first two
        // rounds add nothing.
        if (Depth <= Capacity)
            Popped.append(QString::fromLatin1(Entries[Depth - 1].load()));
    }
    StackDepth.store(0);
    return Popped;
}

int TTraceStack::Depth()
{
    return StackDepth.load();
}

int TTraceStack::Peek(const char **Out, int Max) noexcept
{
    int Copied = 0;
    // Clamped to Capacity so that only stored slots are read, while Max bounds the writes into
    // Out.
    for (int Depth = std::min(StackDepth.load(), Capacity); Depth > 0 && Copied < Max; --Depth)
        Out[Copied++] = Entries[Depth - 1].load();
    return Copied;
}
