// Move and Copy: the picker agent, the operation list and the picking handlers
// on the window's actions; the pickers open the profile editor directly.
#include "app/ui/TMainWiring.h"

#include "app/ui/TfmMain.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "fileops/TFileOps.h"
#include "picking/ui/TPickingController.h"

#include <QApplication>

using TCommand = TMainCommands::TCommand;

void TMainWiring::WirePicking()
{
    fPickerAgent = std::make_unique<TPickerAgent>();
    fFileOps = std::make_unique<TFileOps>();
    TfmMain *Window = &fWindow;
    TWorkingPanels *Left = &fWindow.WorkingPanels();
    // While files go, the left half takes no input; Cancel stays on the tool bar.
    fPickerAgent->SetTransportingChanged([Window, Left](bool Busy) {
        // The focus must not wander along the tab chain into the history box.
        if (Busy && Left->isAncestorOf(QApplication::focusWidget()))
            Window->setFocus(Qt::OtherFocusReason);
        Left->setEnabled(!Busy);
    });
    fPicking = new TPickingController(Left->PickerPanels(), *fBrowsing, *fPickerAgent, *fFileOps, *fDBUpdater,
                                      &fWindow);
    TPickingController::THooks &Hooks = fPicking->Hooks();
    Hooks.ShowPanel = [Window](QWidget *Panel) { Window->SetVisiblePanelForPicking(Panel); };
    Hooks.LeftPanelShowing = [Window] { return Window->LeftPanelShowing(); };
    static_cast<TShellHooks &>(Hooks) = ShellHooks();
    TProfileEditorPanel *Editor = fEditorPanel.get();
    Hooks.EditProfile = [Editor](const QString &Text, int ProfNum, const QStringList &ExtList) {
        Editor->EditProfile(Text, ProfNum, ExtList);
    };
    Hooks.CancelEditor = [Editor] { Editor->btnCancelClick(); };
    connect(Editor, &TProfileEditorPanel::FolderPickerWanted, fPicking,
            [this](int ProfNum) { fPicking->ProfileWasPicked(QString(), ProfNum, {}); });
    fWindow.Actions().Bind(TCommand::actMove, fPicking, &TPickingController::btnMoveClick);
    fWindow.Actions().Bind(TCommand::actCopy, fPicking, &TPickingController::btnCopyClick);
    fWindow.Actions().Bind(TCommand::actCancel, fPicking, &TPickingController::btnCancelClick);
}
