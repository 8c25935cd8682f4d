/*
 * Runs the window's deferred work from one zero-interval single-shot timer. A request starts the
 * timer, and so does the event loop being about to wait, but only while work is pending. RunNow
 * then does the first idle tasks, a requested settings save, a requested focus return and a flush
 * of unsaved files, in that order. A running flag stops it from re-entering itself, and an ending
 * flag stops all work once the first idle tasks have ended the program.
 */
#include "app/TIdleProcessor.h"

#include "common/TTrace.h"

#include <QAbstractEventDispatcher>

TIdleProcessor::TIdleProcessor(TWork &Work, QObject *Parent)
    : QObject(Parent)
    , fWork(Work)
{
    fTimer.setSingleShot(true);
    fTimer.setInterval(0);
    connect(&fTimer, &QTimer::timeout, this, &TIdleProcessor::RunNow);
    // The event loop is about to wait: the program is idle.
    if (auto *Dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(Dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TIdleProcessor::ScheduleIfPending);
}

void TIdleProcessor::Request(TRequest Kind)
{
    (Kind == TRequest::SaveCoreSettings ? fSavePending : fFocusPending) = true;
    Schedule();
}

bool TIdleProcessor::IsPending(TRequest Kind) const
{
    return Kind == TRequest::SaveCoreSettings ? fSavePending : fFocusPending;
}

void TIdleProcessor::Schedule()
{
    // New work clears the failed-flush mark, so unsaved files get another try on this run.
    fFlushFailed = false;
    if (!fTimer.isActive())
        fTimer.start();
}

void TIdleProcessor::ScheduleIfPending()
{
    // Called before every wait of the event loop, so it only starts the timer when there is
    // something to do; otherwise the zero-time timer would wake the loop again straight away.
    if (HasPendingWork() && !fTimer.isActive())
        fTimer.start();
}

bool TIdleProcessor::HasPendingWork() const
{
    if (fRunning || fEnding || !fWork.StartupFinished())
        return false;
    // Before the first idle run there is always work, so the first quiet moment after start-up
    // runs FirstIdle.
    return !fFirstIdleDone || fSavePending || fFocusPending || (!fFlushFailed && fWork.HasUnsavedFiles());
}

void TIdleProcessor::RunNow()
{
    if (fRunning || fEnding)
        return;
    fRunning = true;
    // Clears fRunning on every return path below, including the early returns.
    struct TClearRunning
    {
        bool &Flag;
        ~TClearRunning() { Flag = false; }
    } Guard{fRunning};

    if (!fWork.StartupFinished())
        return;
    if (!fFirstIdleDone) {
        fFirstIdleDone = true;
        // A false result from FirstIdle sets fEnding, which blocks every later RunNow and
        // schedule.
        fEnding = !fWork.FirstIdle();
        if (fEnding)
            return;
    }
    if (fSavePending) {
        TRACK_ROUTINE("TfmMain.ApplicationEvents1Idle (clause 2)");
        fSavePending = false;
        fWork.SaveCoreSettings();
    }
    if (fFocusPending) {
        TRACK_ROUTINE("TfmMain.ApplicationEvents1Idle (clause 3)");
        fFocusPending = false;
        fWork.ReturnFocus();
    }
    // A failed flush sets fFlushFailed, which stops ScheduleIfPending from restarting the timer
    // for these files until Schedule is called again.
    if (fWork.HasUnsavedFiles())
        fFlushFailed = !fWork.FlushFiles();
}
