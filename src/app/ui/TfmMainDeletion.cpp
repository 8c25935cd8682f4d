// Where deletion, the trash, rename and undo plug into the main window: their
// controllers work on the window's operation list and file list, and their
// commands go onto the window's actions.
#include "app/TIdleProcessor.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "fileops/ui/TDeletionController.h"
#include "fileops/ui/TRenameController.h"
#include "fileops/ui/TUndoController.h"
#include "picking/TPickerAgent.h"

using TCommand = TMainCommands::TCommand;

void TfmMain::PlugInDeletion()
{
    TFileCommandHooks Hooks;
    static_cast<TShellHooks &>(Hooks) = ShellHooks();
    Hooks.FileListShowing = [this] { return fLeftPanelShowing == fWorking->pnlMasterFolderList; };
    Hooks.ReturnFocus = [this] { fIdle->Request(TIdleProcessor::TRequest::ReturnFocus); };
    Hooks.Transporting = [this] { return fPickerAgent->Transporting(); };
    Hooks.SetTransporting = [this](bool Running) {
        fPickerAgent->SetTransportingStatus(Running);
        ChangeMenuAndButtonStatus(Running);
    };

    fDeletion = new TDeletionController(*fFileOps, *fBrowsing, this);
    fRename = new TRenameController(*fFileOps, *fBrowsing, this);
    fUndo = new TUndoController(*fFileOps, *fBrowsing, this);
    fDeletion->Hooks() = Hooks;
    fRename->Hooks() = Hooks;
    fUndo->Hooks() = Hooks;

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
