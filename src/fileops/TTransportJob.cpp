/*
 * Runs one copy or move command across two threads. On the owner's thread PlanNext walks the
 * requested files from the last to the first: it inspects each source, settles name clashes
 * through the asker or the conflict rules, checks for room and adds one record per file. Each
 * slice of record indices is handed to the worker under fRunsLock. Work takes those runs one at a
 * time, carries them out with a TTransportWorker and queues RunEnded back to the owner, which then
 * plans again or finishes. Once fClosed is set, Work ends and reports the stop reason together
 * with any failure summary.
 */
#include "fileops/TTransportJob.h"

#include "common/TPreferences.h"
#include "fileops/TConflictResolution.h"
#include "fileops/TFileOps.h"
#include "fileops/THistoryLog.h"
#include "fileops/TTransportWorker.h"
#include "platform/TSafeFileOps.h"

#include <QMutexLocker>

#include <cerrno>

namespace {

// With the log kept, the user is sent to the history; without it, the text names the preference
// that would keep one.
QString FailureSummary(bool MaintainLog)
{
    return MaintainLog
        ? QStringLiteral("Error(s) occurred during the last file transport. Please review the history box at top "
                         "right. If you double-click on the line in question, you may be able to see an error "
                         "message pertaining to the problem.")
        : QStringLiteral("Error(s) occurred during the last file transport. Turning on the \"Maintain a log of "
                         "file operations\" option in the Preferences dialog would allow us to be more specific in "
                         "the future.");
}

} // namespace

TTransportJob::TTransportJob(TFileOps &Ops, TTransportRequest Request, TConflictAsker &Asker,
                             TJobAsker &FolderAsker, QObject *Parent)
    : TFileJob(FolderAsker, Parent), fOps(Ops), fRequest(std::move(Request)), fAsker(Asker)
{
}

TTransportJob::~TTransportJob()
{
    {
        // The worker may wait for a run that will never come.
        QMutexLocker Locked(&fRunsLock);
        // Set under the lock and woken before StopWorker, so NextRun sees it and returns false.
        fClosed = true;
        fRunsReady.wakeAll();
    }
    StopWorker();
}

void TTransportJob::Starting()
{
    // One sequence for the whole command makes every file's record part of one transaction.
    // fRemaining counts down and Current is Files[fRemaining - 1], so with 3 files the order is 2,
    // 1, 0.
    fSequence = fOps.GetNextSeq();
    fMaintainLog = TPreferences::Current().MaintainLog;
    fRemaining = fRequest.Files.size();
    if (fRequest.Move)
        fMoved.reserve(fRemaining);
    fPlan = std::make_unique<TTransportPlan>(fRequest.Destination, fRequest.Move, fRemaining);
    // Queued, so planning starts from the event loop after Starting has returned.
    QMetaObject::invokeMethod(this, &TTransportJob::PlanNext, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- planning, on the owner's thread

void TTransportJob::PlanNext()
{
    // A slice at a time, so that the window takes clicks (Cancel) meanwhile; the
    // worker carries out the previous slice in the meantime.
    constexpr int Slice = 256;
    fPlanQueued = false;
    // Each call tries the waiting file again, so the wait mark is cleared here.
    fWaiting = false;
    // Wait and Asked break without counting: a waiting file stays current for the next call, and
    // an asked one is settled by Resume.
    for (int Planned = 0; Planned < Slice && fRemaining > 0 && !fAsking;) {
        // Cancel, or the stop flag shared with the worker, drops the files not yet planned;
        // records already handed over are left to their runs.
        if (CancelFlag().IsRequested() || fStop.load()) {
            fRemaining = 0;
            break;
        }
        const TStep Step = PlanFile(Current());
        if (Step == TStep::Wait || Step == TStep::Asked)
            break;
        AfterStep(Step);
        ++Planned;
    }
    // Whatever this slice planned goes out before any wait, because WaitForRuns needs fPlanned
    // empty and a run in flight to end the wait.
    HandOver();
    if (fWaiting || fAsking)
        return; // a finished run or the answer plans again
    if (fRemaining > 0) {
        fPlanQueued = true;
        QMetaObject::invokeMethod(this, &TTransportJob::PlanNext, Qt::QueuedConnection);
        return;
    }
    // With files left but a run still out, RunEnded calls PlanNext again after the last run, and
    // that call reaches Finish.
    if (fRunsInFlight == 0)
        Finish(); // else the last run ends the command
}

void TTransportJob::AfterStep(TStep Step)
{
    // Asked also lands in the else branch and leaves fWaiting false.
    if (Step == TStep::Stop)
        fRemaining = 0;
    else if (Step == TStep::Next)
        --fRemaining;
    else
        fWaiting = Step == TStep::Wait;
}

TTransportJob::TStep TTransportJob::WaitForRuns()
{
    // Next only when every planned operation has already been carried out, so the destination
    // shows all of them.
    if (fRunsInFlight == 0 && fPlanned.isEmpty())
        return TStep::Next;
    fPlan->Refresh();
    return TStep::Wait;
}

TTransportJob::TStep TTransportJob::PlanFile(const TTransportRequest::TFile &File)
{
    const QString &Source = File.Path;
    // With no slash, Slash is -1: Folder is empty and FileName is the whole path; "/a/b.txt" gives
    // "/a/" and "b.txt".
    const qsizetype Slash = Source.lastIndexOf(QLatin1Char('/'));
    const QString Folder = Source.left(Slash + 1);
    const QString FileName = Source.mid(Slash + 1);
    const TTransportPlan::TSource Inspected = fPlan->InspectIn(Folder, FileName);
    // A source that is no longer a file is listed as vanished and skipped, not counted as a
    // failure.
    if (!Inspected.IsFile) {
        fVanished.append(Source);
        return TStep::Next;
    }
    // Only a change of source folder costs a same-folder check.
    if (Folder != fCheckedFolder) {
        if (TSafeFileOps::IsSameFolder(fRequest.Destination, Folder)) {
            Stop(TResult::Failure(QStringLiteral("The source and destination folders are the same")));
            return TStep::Stop;
        }
        fCheckedFolder = Folder;
    }
    // Destination is joined without a separator, so it is expected to end in '/'.
    const QString Target = fRequest.Destination + FileName;
    if (!fPlan->Taken(Target))
        return PlanTarget(Inspected, Target, false);
    // The question and the numbering must see the folder as it is.
    if (WaitForRuns() == TStep::Wait)
        return TStep::Wait;
    if (TConflictResolution::SkipsDialog(fOptions)) {
        const auto Taken = [this](const QString &Path) { return fPlan->Taken(Path); };
        return PlanTarget(Inspected, TConflictResolution::TargetWithoutDialog(fRequest.Destination, FileName, Taken),
                          false);
    }
    fPending = {Inspected, Target};
    Ask(Target, false);
    return TStep::Asked;
}

TTransportJob::TStep TTransportJob::PlanTarget(const TTransportPlan::TSource &Inspected, const QString &Target,
                                               bool Overwrite)
{
    // The first lack of room waits for the runs and then refreshes the plan; only a second lack
    // stops with ENOSPC.
    if (!fPlan->HasRoomFor(Inspected)) {
        if (WaitForRuns() == TStep::Wait)
            return TStep::Wait;
        fPlan->Refresh();
        if (!fPlan->HasRoomFor(Inspected)) {
            Stop(TResult::Failure(
                QStringLiteral("There isn't enough space on the destination drive to continue with file copy/move "
                               "operations. Please free up some space..."),
                ENOSPC));
            return TStep::Stop;
        }
    }
    TOpRequest Op = TOpRequest::Of(fRequest.Move ? otMove : otCopy, Current().Path, Target, fSequence);
    Op.Overwrite = Overwrite;
    Op.SourceStamp = Inspected.Stamp;
    // Recording the target in the plan makes it count as taken for later files.
    fPlanned.append(fOps.AddOp(Op));
    fPlan->Plan(Inspected, Target);
    fMovedAny = fMovedAny || fRequest.Move;
    return TStep::Next;
}

void TTransportJob::Ask(const QString &Target, bool Again)
{
    const TTransportRequest::TFile &File = Current();
    // An extension missing from the table counts as etNotSet, so the file is neither an image nor
    // part of a media pair.
    const TExtType Type = fRequest.ExtTypes.value(File.Ext, etNotSet);
    TConflictQuestion Question;
    Question.FileName = File.Path.mid(File.Path.lastIndexOf(QLatin1Char('/')) + 1);
    Question.Source = File.Path;
    Question.Target = Target;
    Question.Ext = File.Ext;
    Question.ImageType = TConflictResolution::ImageTypeFor(File.Ext, Type == etImage);
    Question.MediaPair = Type == etAudio || Type == etVideo;
    Question.Options = fOptions;
    Question.Again = Again;
    fAsking = true;
    fAsker.Ask(Question);
}

void TTransportJob::Answer(const TConflictReply &Reply)
{
    // Queued: an asker may answer from within Ask, in the middle of planning.
    QMetaObject::invokeMethod(this, [this, Reply] { Resume(Reply); }, Qt::QueuedConnection);
}

void TTransportJob::Resume(const TConflictReply &Reply)
{
    // A reply with no open question is dropped.
    if (!fAsking)
        return;
    fAsking = false;
    const TStep Step = Settle(Reply);
    // Asked means AskAgain already put a new question, so fAsking stays set and PlanNext returns
    // at once.
    if (Step != TStep::Asked)
        AfterStep(Step);
    PlanNext();
}

TTransportJob::TStep TTransportJob::Settle(const TConflictReply &Reply)
{
    // Only caYes plans the file and keeps the new options; caNo skips the file, and any other
    // answer stops all planning.
    if (Reply.Answer != caYes)
        return Reply.Answer == caNo ? TStep::Next : TStep::Stop;
    fOptions = Reply.Options;
    const QString FileName = Current().Path.mid(Current().Path.lastIndexOf(QLatin1Char('/')) + 1);
    const auto Taken = [this](const QString &Path) { return fPlan->Taken(Path); };
    const TConflictResolution::TStep Step =
        TConflictResolution::AfterYes(fRequest.Destination, FileName, Reply.NewName, fOptions, Taken);
    if (Step.Action == TConflictResolution::TStep::AskAgain) {
        Ask(Step.Target, true);
        return TStep::Asked;
    }
    return PlanTarget(fPending.Inspected, Step.Target, Step.Action == TConflictResolution::TStep::Overwrite);
}

void TTransportJob::Stop(const TResult &Why)
{
    // The first reason is kept; later stops do not replace it.
    if (fStopped.Ok())
        fStopped = Why;
}

void TTransportJob::HandOver()
{
    if (fPlanned.isEmpty())
        return;
    {
        QMutexLocker Locked(&fRunsLock);
        // The whole slice becomes one run; fRunsInFlight is touched only on the owner's thread.
        fRuns.append(fPlanned);
    }
    fPlanned.clear();
    ++fRunsInFlight;
    fRunsReady.wakeOne();
}

void TTransportJob::RunEnded()
{
    --fRunsInFlight;
    if (fStop.load() || CancelFlag().IsRequested())
        fRemaining = 0;
    // This is how a waiting file gets planned again, and how a command whose last run just ended
    // reaches Finish.
    if (fRunsInFlight == 0 && !fPlanQueued && !fAsking)
        PlanNext();
}

void TTransportJob::Finish()
{
    if (CancelFlag().IsRequested())
        AddToHistoryLog(QStringLiteral("Copy/Move operation canceled by user."), QStringLiteral("CANCEL"), true,
                        false);
    // The plan holds the last source folder open: a drive the files came from
    // must be free to unmount once the command is over.
    fPlan.reset();
    QMutexLocker Locked(&fRunsLock);
    // Closing ends Work's loop once the runs already handed over are drained.
    fClosed = true;
    fRunsReady.wakeOne();
}

// ---------------------------------------------------------------- the work, on the worker

void TTransportJob::Work()
{
    int Failures = 0;
    QList<int> Run;
    while (NextRun(Run))
        RunOne(Run, Failures);
    TResult Result = fStopped; // read after the planning closed the hand-over
    // A stop for lack of space plus 2 failed files gives the space text, a blank line, then the
    // summary, keeping the space error's code.
    if (Failures > 0) {
        const QString Summary = FailureSummary(fMaintainLog);
        Result = Result.Ok() ? TResult::Failure(Summary)
                             : TResult::Failure(Result.ErrorString() + QStringLiteral("\n\n") + Summary,
                                                Result.Error());
    }
    SetResult(Result);
}

bool TTransportJob::NextRun(QList<int> &Run)
{
    QMutexLocker Locked(&fRunsLock);
    // The loop guards against spurious wakeups; once closed, runs still queued are taken before
    // false is returned.
    while (fRuns.isEmpty() && !fClosed)
        fRunsReady.wait(&fRunsLock);
    if (fRuns.isEmpty())
        return false;
    Run = fRuns.takeFirst();
    return true;
}

void TTransportJob::RunOne(const QList<int> &Run, int &Failures)
{
    TTransportWorker Worker(fOps, Run, false, true);
    Worker.SetStopFlag(&fStop);
    Worker.SetCancelFlag(&CancelFlag());
    Worker.SetMessages(&Messages());
    ReportFilesOf(Worker);
    // DirectConnection runs on the worker thread, so Failures, a local of Work, and fMoved are
    // changed there, and fMoved is read only after the job finished.
    connect(&Worker, &TTransportWorker::FileFinished, this, [this, &Failures](int Index, bool Success) {
        if (!Success)
            ++Failures;
        else if (fRequest.Move)
            fMoved.insert(fOps.Item(Index).SourcePath()); // the picked path, as planned
    }, Qt::DirectConnection);
    Worker.Run();
    // Queued back to the owner's thread, where the run count and the planning live.
    QMetaObject::invokeMethod(this, &TTransportJob::RunEnded, Qt::QueuedConnection);
}
