// Where deletion, the trash, rename and undo plug into the main window: their
// controllers work on the window's operation list and file list, and their
// commands go onto the window's actions.
#include "app/TIdleProcessor.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "fileops/TJobTracker.h"
#include "fileops/ui/TDeletionController.h"
#include "fileops/ui/TRenameController.h"
#include "fileops/ui/TUndoController.h"
#include "picking/ui/TPickingController.h"

using TCommand = TMainCommands::TCommand;

void TfmMain::PlugInDeletion()
{
    fDeletion = new TDeletionController(*fFileOps, *fBrowsing, *fJobs, *this, this);
    fRename = new TRenameController(*fFileOps, *fBrowsing, *this, this);
    fUndo = new TUndoController(*fFileOps, *fBrowsing, *fJobs, *this, this);
    // Cancel while the file list shows stops whichever of them runs.
    connect(fPicking, &TPickingController::FileCommandCancelWanted, this, [this] {
        fDeletion->Cancel();
        fUndo->Cancel();
    });
    connect(fDeletion, &TDeletionController::DeleteEnded, this,
            [this] { fIdle->Request(TIdleProcessor::TRequest::ReturnFocus); });

    fActions->Bind(TCommand::actDelete, this, [this] {
        // The action's tag asks for deletion for good (Shift+Del); it holds for one command.
        QAction *Delete = fActions->Action(TCommand::actDelete);
        const bool Permanently = Delete->data().toInt() == 1;
        Delete->setData(0);
        fDeletion->btnDeleteClick(Permanently);
    });
    fActions->Bind(TCommand::actRename, fRename, &TRenameController::btnRenameClick);
    fActions->Bind(TCommand::mniUndo, fUndo, &TUndoController::mniUndoClick);
    fActions->Bind(TCommand::mniEmptyRecycleBin, fDeletion, &TDeletionController::mniEmptyRecycleBinClick);
}

bool TfmMain::FileCommandRunning() const
{
    return fJobs && fJobs->Busy();
}
