/*
 * Counts running and window-locking jobs, and signals only when a count moves between zero and
 * one.
 */
#include "fileops/TJobTracker.h"

#include "fileops/TFileJob.h"

void TJobTracker::Track(TFileJob &Job, TScope Scope)
{
    // Single-shot, so each job's end is counted once.
    connect(&Job, &TFileJob::Finished, this, [this, Scope] { Ended(Scope); }, Qt::SingleShotConnection);
    if (++fRunning == 1)
        emit BusyChanged(true);
    if (Scope == TScope::Window && ++fLocking == 1)
        emit WindowLockChanged(true);
}

void TJobTracker::Ended(TScope Scope)
{
    if (Scope == TScope::Window && --fLocking == 0)
        emit WindowLockChanged(false);
    if (--fRunning == 0)
        emit BusyChanged(false);
}
