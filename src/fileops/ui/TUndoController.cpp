#include "fileops/ui/TUndoController.h"

#include "common/TMessageService.h"
#include "common/ui/ExecModal.h"
#include "fileops/TFileOps.h"
#include "fileops/TUndoJob.h"
#include "fileops/ui/TfmProgress.h"
#include "fileops/ui/TfmUndo.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"

#include <QProgressBar>

TUndoController::TUndoController(TFileOps &Ops, TBrowsingController &Browsing, QWidget *DialogParent)
    : QObject(DialogParent), fOps(Ops), fBrowsing(Browsing), fDialogParent(DialogParent)
{
}

void TUndoController::mniUndoClick()
{
    // Reversing files that a running batch still works on would undo half a command.
    if (fJob || fHooks.Transporting()) {
        TMessageService::Instance().Inform(QString::fromLatin1(TFileCommandHooks::WaitForBatch));
        return;
    }
    if (!fHooks.StopPlayback())
        return;
    TUndoer Undoer(fOps);
    const int Sequence = Undoer.LastTransaction();
    if (Sequence < 0) {
        TMessageService::Instance().Inform(QString::fromLatin1(TUndoer::NothingToUndo));
        return;
    }
    if (Confirmed(Undoer))
        Reverse(Undoer.Records(Sequence));
}

void TUndoController::Cancel()
{
    if (fProgress)
        fProgress->btnCancelClick();
}

bool TUndoController::Confirmed(const TUndoer &Undoer) const
{
    TfmUndo Dialog(fDialogParent);
    Dialog.SetRows(Undoer.Rows());
    return ExecModal(Dialog) == QDialog::Accepted;
}

void TUndoController::Reverse(const QList<int> &Records)
{
    fJob = new TUndoJob(fOps, Records, this);
    fProgress = new TfmProgress(fDialogParent);
    fProgress->SetOverall(int(Records.size()));
    TTransportWorker &Transport = fJob->Transport();
    TfmProgress *Progress = fProgress;
    connect(&Transport, &TTransportWorker::FileStarted, Progress,
            [Progress](int, const QString &Name) { Progress->StartFile(Name); });
    connect(&Transport, &TTransportWorker::FileProgress, Progress->pbSingle, &QProgressBar::setValue);
    connect(&Transport, &TTransportWorker::FileFinished, Progress, [Progress](int, bool) { Progress->StepOverall(); });
    connect(Progress, &TfmProgress::CancelClicked, fJob, &TFileJob::Cancel);
    connect(fJob, &TFileJob::Finished, this, &TUndoController::Reversed);
    fHooks.SetTransporting(true);
    Progress->show();
    fJob->Start();
}

void TUndoController::Reversed()
{
    const bool Errors = fJob->Errors();
    const bool Canceled = fJob->Canceled();
    fJob->deleteLater();
    fJob = nullptr;
    delete fProgress;
    fHooks.SetTransporting(false);
    fHooks.ReturnFocus(); // the locked window lost it
    if (Canceled)
        TUndoer::LogCanceled();
    if (Errors)
        TMessageService::Instance().Warn(QString::fromLatin1(TUndoer::ErrorSummary));
    fBrowsing.Model().SmartRefresh();
}
