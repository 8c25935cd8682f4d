// Deletion, the trash, rename and undo: their controllers work on the operation
// list and the file list, and their commands go onto the window's actions.
#include "app/TIdleProcessor.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TGuardedCall.h"
#include "fileops/ui/TDeletionController.h"
#include "fileops/ui/TRenameController.h"
#include "fileops/ui/TUndoController.h"
#include "picking/TPickerAgent.h"
#include "picking/ui/TPickingController.h"
#include "preview/ui/TBrowsingController.h"

using TCommand = TMainCommands::TCommand;

void TMainWiring::WireFileCommands()
{
    TFileCommandHooks Hooks;
    static_cast<TShellHooks &>(Hooks) = ShellHooks();
    TfmMain *Window = &fWindow;
    TPickerAgent *Agent = fPickerAgent.get();
    Hooks.FileListShowing = [this] { return FileListShowing(); };
    Hooks.ReturnFocus = [Window] { Window->Idle().Request(TIdleProcessor::TRequest::ReturnFocus); };
    Hooks.Transporting = [Agent] { return Agent->Transporting(); };
    Hooks.SetTransporting = [Agent, Window](bool Running) {
        Agent->SetTransportingStatus(Running);
        Window->ChangeMenuAndButtonStatus(Running);
    };

    fDeletion = new TDeletionController(*fFileOps, *fBrowsing, &fWindow);
    fRename = new TRenameController(*fFileOps, *fBrowsing, &fWindow);
    fUndo = new TUndoController(*fFileOps, *fBrowsing, &fWindow);
    // Cancel while the file list shows stops whichever of them runs.
    fPicking->Hooks().CancelFileCommand = [this] {
        fDeletion->Cancel();
        fUndo->Cancel();
    };
    fDeletion->Hooks() = Hooks;
    fRename->Hooks() = Hooks;
    fUndo->Hooks() = Hooks;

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
