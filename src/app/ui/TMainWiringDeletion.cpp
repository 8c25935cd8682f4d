// Deletion, the trash, rename and undo: their controllers work on the operation
// list and the file list, and their commands go onto the window's actions.
#include "app/TIdleProcessor.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TWiredWindow.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TGuardedCall.h"
#include "fileops/ui/TDeletionController.h"
#include "fileops/ui/TRenameController.h"
#include "fileops/ui/TUndoController.h"
#include "fileops/TJobTracker.h"
#include "picking/ui/TPickingController.h"
#include "preview/ui/TBrowsingController.h"

using TCommand = TMainCommands::TCommand;

void TMainWiring::WireFileCommands()
{
    TShell &Shell = *this;
    fDeletion = new TDeletionController(*fFileOps, *fBrowsing, *fJobs, Shell, fWindow.Widget());
    fRename = new TRenameController(*fFileOps, *fBrowsing, Shell, fWindow.Widget());
    fUndo = new TUndoController(*fFileOps, *fBrowsing, *fJobs, Shell, fWindow.Widget());
    // Cancel while the file list shows stops whichever of them runs.
    connect(fPicking, &TPickingController::FileCommandCancelWanted, this, [this] {
        fDeletion->Cancel();
        fUndo->Cancel();
    });
    TWiredWindow *Window = &fWindow;
    QWidget *WindowWidget = fWindow.Widget();
    connect(fDeletion, &TDeletionController::DeleteEnded, WindowWidget,
            [Window] { Window->Idle().Request(TIdleProcessor::TRequest::ReturnFocus); });

    TMainActions &Actions = fWindow.Actions();
    Actions.Bind(TCommand::actDelete, this, [this] { fDeletion->btnDeleteClick(false); });
    connect(fBrowsing, &TBrowsingController::DeleteRequested, this, &TMainWiring::DeleteSelected);
    Actions.Bind(TCommand::actRename, fRename, &TRenameController::btnRenameClick);
    Actions.Bind(TCommand::mniUndo, fUndo, &TUndoController::mniUndoClick);
    Actions.Bind(TCommand::mniEmptyRecycleBin, fDeletion, &TDeletionController::mniEmptyRecycleBinClick);
}

// Del and Shift+Del in the file list: allowed exactly when the Delete command is.
void TMainWiring::DeleteSelected(bool Permanently)
{
    if (fWindow.Actions().Action(TCommand::actDelete)->isEnabled())
        TGuardedCall::Run([this, Permanently] { fDeletion->btnDeleteClick(Permanently); });
}
