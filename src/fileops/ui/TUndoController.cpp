#include "fileops/ui/TUndoController.h"

#include "app/TMessageService.h"
#include "app/ui/ExecModal.h"
#include "fileops/TFileOps.h"
#include "fileops/ui/TfmUndo.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"

namespace {

constexpr int StopPlaybackTimeoutMs = 5000;

} // namespace

const char TUndoController::WaitForBatch[] =
    "Files are being moved or copied. Please undo once that operation has finished.";

TUndoController::TUndoController(TFileOps &Ops, TBrowsingController &Browsing, QWidget *DialogParent)
    : QObject(DialogParent), fOps(Ops), fBrowsing(Browsing), fDialogParent(DialogParent)
{
}

void TUndoController::mniUndoClick()
{
    // Reversing files that a running batch still works on would undo half a command.
    if (fHooks.Transporting()) {
        TMessageService::Instance().Inform(QString::fromLatin1(WaitForBatch));
        return;
    }
    if (!fHooks.StopPlaybackAndWait(StopPlaybackTimeoutMs))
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

TUndoer::TResult TUndoController::Reverse(TUndoer &Undoer, int Sequence)
{
    return Undoer.Undo(Sequence);
}
