// Move and Copy: the picker agent, the operation list and the picking handlers
// on the window's actions; the pickers open the profile editor directly.
#include "app/ui/TMainWiring.h"

#include "app/TIdleProcessor.h"
#include "app/ui/TWiredWindow.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "fileops/TFileOps.h"
#include "fileops/TJobTracker.h"
#include "picking/ui/TPickingController.h"
#include "preview/TFolderFollower.h"
#include "preview/ui/TBrowsingController.h"
#include "profiles/ui/TProfileEditorPanel.h"

#include <QApplication>

using TCommand = TMainCommands::TCommand;

void TMainWiring::WirePicking()
{
    fPickerAgent = std::make_unique<TPickerAgent>();
    fFileOps = std::make_unique<TFileOps>();
    fJobs = new TJobTracker(this);
    // A file command refreshes the list itself; what the watcher saw meanwhile is merged after it.
    connect(fJobs, &TJobTracker::BusyChanged, &fBrowsing->Follower(), &TFolderFollower::SetHeld);
    TWiredWindow *Window = &fWindow;
    QWidget *WindowWidget = fWindow.Widget();
    TWorkingPanels *Left = &fWindow.WorkingPanels();
    connect(fJobs, &TJobTracker::BusyChanged, WindowWidget, [Window, Left](bool Busy) {
        Window->ChangeMenuAndButtonStatus(Busy || Window->LeftPanelShowing() != Left->pnlMasterFolderList);
    });
    // While files go, the left half takes no input; Cancel stays on the tool bar.
    connect(fJobs, &TJobTracker::WindowLockChanged, WindowWidget, [Window, WindowWidget, Left](bool Locked) {
        // The focus must not wander along the tab chain into the history box.
        if (Locked && Left->isAncestorOf(QApplication::focusWidget()))
            WindowWidget->setFocus(Qt::OtherFocusReason);
        Left->setEnabled(!Locked);
        // The locked window lost the focus to the progress window.
        if (!Locked)
            Window->Idle().Request(TIdleProcessor::TRequest::ReturnFocus);
    });
    fPicking = new TPickingController(Left->PickerPanels(), *fBrowsing, *fPickerAgent, *fFileOps, *fJobs, *fDBUpdater,
                                      static_cast<TShell &>(*this), static_cast<TPickingShell &>(*this), fWindow.Widget());
    connect(fPicking, &TPickingController::PanelWanted, WindowWidget,
            [Window](QWidget *Panel) { Window->SetVisiblePanelForPicking(Panel); });
    TProfileEditorPanel *Editor = fEditorPanel.get();
    connect(fPicking, &TPickingController::ProfileEditWanted, Editor, &TProfileEditorPanel::EditProfile);
    connect(fPicking, &TPickingController::EditorCancelWanted, Editor, &TProfileEditorPanel::btnCancelClick);
    connect(Editor, &TProfileEditorPanel::FolderPickerWanted, fPicking,
            [this](int ProfNum) { fPicking->ProfileWasPicked(QString(), ProfNum, {}); });
    fWindow.Actions().Bind(TCommand::actMove, fPicking, &TPickingController::btnMoveClick);
    fWindow.Actions().Bind(TCommand::actCopy, fPicking, &TPickingController::btnCopyClick);
    fWindow.Actions().Bind(TCommand::actCancel, fPicking, &TPickingController::btnCancelClick);
}
