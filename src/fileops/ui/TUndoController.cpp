#include "fileops/ui/TUndoController.h"

#include "common/TMessageService.h"
#include "common/ui/ExecModal.h"
#include "fileops/TFileOps.h"
#include "fileops/TTransportWorker.h"
#include "fileops/ui/TfmProgress.h"
#include "fileops/ui/TfmUndo.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QThread>

namespace {


} // namespace

TUndoController::TUndoController(TFileOps &Ops, TBrowsingController &Browsing, QWidget *DialogParent)
    : QObject(DialogParent), fOps(Ops), fBrowsing(Browsing), fDialogParent(DialogParent)
{
}

void TUndoController::mniUndoClick()
{
    // Reversing files that a running batch still works on would undo half a command.
    if (fHooks.Transporting()) {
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
    if (!Confirmed(Undoer))
        return;
    if (Reverse(Undoer, Sequence).Errors)
        TMessageService::Instance().Warn(QString::fromLatin1(TUndoer::ErrorSummary));
    fBrowsing.Model().SmartRefresh();
}

bool TUndoController::Confirmed(const TUndoer &Undoer) const
{
    TfmUndo Dialog(fDialogParent);
    Dialog.SetRows(Undoer.Rows());
    return ExecModal(Dialog) == QDialog::Accepted;
}

// The records go back on a worker thread, so that a long copy back across volumes
// leaves the window responsive and its Cancel reachable between files; the window
// refuses other commands meanwhile.
TUndoer::TResult TUndoController::Reverse(const TUndoer &Undoer, int Sequence)
{
    const QList<int> Records = Undoer.Records(Sequence);
    TfmProgress Progress(fDialogParent);
    Progress.SetOverall(int(Records.size()));
    Progress.show();
    TUndoer::TResult Result;
    QEventLoop Waiting;
    QThread Thread;
    auto *Worker = new TTransportWorker(fOps, Records, true, false);
    Worker->moveToThread(&Thread);
    connect(Worker, &TTransportWorker::FileStarted, &Progress,
            [&Progress](int, const QString &Name) { Progress.StartFile(Name); });
    connect(Worker, &TTransportWorker::FileProgress, Progress.pbSingle, &QProgressBar::setValue);
    connect(Worker, &TTransportWorker::FileFinished, &Progress, [&Progress, &Result](int, bool Success) {
        Result.Errors = Result.Errors || !Success;
        Progress.StepOverall();
    });
    connect(Worker, &TTransportWorker::Finished, &Waiting, [&Waiting, &Result](bool Canceled, int) {
        Result.Canceled = Canceled;
        Waiting.quit();
    });
    connect(Worker, &TTransportWorker::Finished, Worker, &QObject::deleteLater);
    fHooks.SetTransporting(true);
    Thread.start();
    QMetaObject::invokeMethod(Worker, &TTransportWorker::Run, Qt::QueuedConnection);
    Waiting.exec();
    Thread.quit();
    Thread.wait();
    fHooks.SetTransporting(false);
    fHooks.ReturnFocus(); // the locked window lost it
    if (Result.Canceled)
        TUndoer::LogCanceled();
    return Result;
}
