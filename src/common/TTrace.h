#pragma once

#include <QStringList>

#include <exception>

// The trace stack: the program's own routines that are running, pushed on entry
// and popped on exit by the routines chosen for tracking, so that a crash report
// can say where the program was. Markers are "A:" (entry) or "Z:" (exit) and the
// routine's trace name; they must be string literals, because the fatal-signal
// handler reads them without allocating.
//
// Only the main thread keeps a trace; markers on other threads do nothing.
// While an error unwinds or is being handled, markers do nothing: the stack then
// keeps the routines that were active where the error arose. Pops do not compare
// names, so an error that a routine handled itself leaves stale entries; only a
// report empties the stack.
class TTraceStack
{
public:
    // Deeper entries are counted but not kept.
    static constexpr int Capacity = 1024;

    // The trace routine: untracked markers and markers during error handling do nothing.
    static void Trace(const char *Marker, bool Track);

    // Empties the stack, innermost entry first.
    static QStringList PopAll();
    static int Depth();

    // For the fatal-signal handler: copies up to Max kept entries, innermost
    // first, without locking or allocating. Returns how many were copied.
    static int Peek(const char **Entries, int Max) noexcept;
};

// Marks the enclosing block as a tracked routine: "A:" + Name now, "Z:" + Name when
// the block is left, also by an error (which the trace routine then ignores).
class TTrackedRoutine
{
public:
    TTrackedRoutine(const char *Entry, const char *Exit)
        : fExit(Exit)
    {
        TTraceStack::Trace(Entry, true);
    }
    ~TTrackedRoutine() { TTraceStack::Trace(fExit, true); }
    TTrackedRoutine(const TTrackedRoutine &) = delete;
    TTrackedRoutine &operator=(const TTrackedRoutine &) = delete;

private:
    const char *fExit;
};

#define TRACK_ROUTINE_JOIN2(A, B) A##B
#define TRACK_ROUTINE_JOIN(A, B) TRACK_ROUTINE_JOIN2(A, B)
#define TRACK_ROUTINE(Name) const TTrackedRoutine TRACK_ROUTINE_JOIN(TrackedRoutine_, __LINE__)("A:" Name, "Z:" Name)
