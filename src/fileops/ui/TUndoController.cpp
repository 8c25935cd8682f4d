/*
 * Drives Undo. mniUndoClick refuses while a batch runs or playback cannot stop, then finds the
 * last transaction with TUndoer, and Confirm lists it in a TfmUndo dialog. Accepting the dialog
 * calls Reverse, which starts a tracked TUndoJob with a TfmProgress window following it. The job's
 * Finished signal leads to Reversed, which drops the job and the window, logs a cancel, warns on
 * failure and refreshes the list. fJob is non-null exactly while an undo runs.
 */
#include "fileops/ui/TUndoController.h"

#include "common/TMessageService.h"
#include "common/TShell.h"
#include "common/ui/OpenModal.h"
#include "fileops/TFileOps.h"
#include "fileops/TJobTracker.h"
#include "fileops/TUndoJob.h"
#include "fileops/ui/TfmProgress.h"
#include "fileops/ui/TfmUndo.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"

TUndoController::TUndoController(TFileOps &Ops, TBrowsingController &Browsing, TJobTracker &Jobs,
                                 TShell &Shell, QWidget *DialogParent)
    : QObject(DialogParent)
    , fOps(Ops)
    , fBrowsing(Browsing)
    , fJobs(Jobs)
    , fShell(Shell)
    , fDialogParent(DialogParent)
{
}

void TUndoController::mniUndoClick()
{
    // Reversing files that a running batch still works on would undo half a command.
    if (fJobs.Busy()) {
        TMessageService::Instance().Inform(QString::fromLatin1(TJobTracker::WaitForBatch));
        return;
    }
    if (!fShell.StopPlayback())
        return;
    TUndoer Undoer(fOps);
    // A negative sequence means there is no transaction to undo.
    const int Sequence = Undoer.LastTransaction();
    if (Sequence < 0) {
        TMessageService::Instance().Inform(QString::fromLatin1(TUndoer::NothingToUndo));
        return;
    }
    // The records are fixed now and captured by value, so accepting reverses exactly what the
    // dialog showed.
    Confirm(Undoer, Undoer.Records(Sequence));
}

void TUndoController::Cancel()
{
    // fProgress is a QPointer, so this does nothing when no undo window exists.
    if (fProgress)
        fProgress->btnCancelClick();
}

// The transaction goes back only once the user has seen it and pressed Undo.
void TUndoController::Confirm(const TUndoer &Undoer, const QList<int> &Records)
{
    auto *Dialog = new TfmUndo(fDialogParent);
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->SetRows(Undoer.Rows());
    connect(Dialog, &QDialog::accepted, this, [this, Records] { Reverse(Records); });
    OpenModal(*Dialog);
}

void TUndoController::Reverse(const QList<int> &Records)
{
    // Another command may have started while the dialog showed.
    if (fJobs.Busy()) {
        TMessageService::Instance().Inform(QString::fromLatin1(TJobTracker::WaitForBatch));
        return;
    }
    fJob = new TUndoJob(fOps, Records, fBoxes, this);
    fJobs.Track(*fJob, TJobTracker::TScope::Window);
    connect(fJob, &TFileJob::Finished, this, &TUndoController::Reversed);
    fProgress = new TfmProgress(fDialogParent);
    fProgress->Follow(*fJob, fJob->Files());
    fProgress->show();
    // Started only after Finished is connected and the window follows the job, so neither misses
    // its signals.
    fJob->Start();
}

void TUndoController::Reversed()
{
    // Result and cancel state are read before the job is released. deleteLater is used because
    // this runs inside the job's own Finished signal.
    const TResult Result = fJob->Result();
    const bool Canceled = fJob->Canceled();
    fJob->deleteLater();
    fJob = nullptr;
    // fProgress may already be null; deleting null does nothing.
    delete fProgress;
    if (Canceled)
        TUndoer::LogCanceled();
    if (!Result.Ok())
        TMessageService::Instance().Warn(Result.ErrorString());
    fBrowsing.Model().SmartRefresh();
}
