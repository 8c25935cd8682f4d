// Where Move and Copy plug into the main window: the picker agent, the operation
// list, the picking handlers on the window's actions, and the window-level keys.
#include "app/TIdleProcessor.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMediaKeys.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TAppState.h"
#include "fileops/TFileOps.h"
#include "fileops/TJobTracker.h"
#include "picking/ui/TPickingController.h"

#include <QApplication>
#include <QKeyEvent>

using TCommand = TMainCommands::TCommand;

namespace {

// The characters a profile hotkey or a folder key may be.
bool IsHotkeyCharacter(const QString &Text)
{
    if (Text.size() != 1)
        return false;
    const char16_t C = Text.at(0).unicode();
    return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

} // namespace

void TfmMain::PlugInPicking()
{
    fPickerAgent = std::make_unique<TPickerAgent>();
    fFileOps = std::make_unique<TFileOps>();
    fJobs = new TJobTracker(this);
    connect(fJobs, &TJobTracker::BusyChanged, this, [this](bool Busy) {
        ChangeMenuAndButtonStatus(Busy || fLeftPanelShowing != fWorking->pnlMasterFolderList);
    });
    // While files go, the left half takes no input; Cancel stays on the tool bar.
    connect(fJobs, &TJobTracker::WindowLockChanged, this, [this](bool Locked) {
        // The focus must not wander along the tab chain into the history box.
        if (Locked && fWorking->isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
        fWorking->setEnabled(!Locked);
        // The locked window lost the focus to the progress window.
        if (!Locked)
            fIdle->Request(TIdleProcessor::TRequest::ReturnFocus);
    });
    fPicking = new TPickingController(fWorking->PickerPanels(), *fBrowsing, *fPickerAgent, *fFileOps, *fJobs,
                                      *fDBUpdater, *this, *this, this);
    connect(fPicking, &TPickingController::PanelWanted, this, &TfmMain::SetVisiblePanelForPicking);
    connect(fPicking, &TPickingController::ProfileEditWanted, this,
            [this](const QString &Text, int ProfNum, const QStringList &ExtList) {
                if (fEditorHooks.EditProfile)
                    fEditorHooks.EditProfile(Text, ProfNum, ExtList);
            });
    connect(fPicking, &TPickingController::EditorCancelWanted, this, [this] {
        if (fEditorHooks.Cancel)
            fEditorHooks.Cancel();
    });
    fActions->Bind(TCommand::actMove, fPicking, &TPickingController::btnMoveClick);
    fActions->Bind(TCommand::actCopy, fPicking, &TPickingController::btnCopyClick);
    fActions->Bind(TCommand::actCancel, fPicking, &TPickingController::btnCancelClick);
    qApp->installEventFilter(this);
}

void TfmMain::ProfileWasPicked(const QString &Text, int ProfNum, const QStringList &ExtList)
{
    fPicking->ProfileWasPicked(Text, ProfNum, ExtList);
}

bool TfmMain::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type Type = Event->type();
    if ((Type == QEvent::KeyPress || Type == QEvent::KeyRelease) && Watched->isWidgetType()
        && static_cast<QWidget *>(Watched)->window() == this) {
        // A key that a child passes on to its parent comes here again: act only on
        // its first delivery, to the focused control (or the window without one).
        const QWidget *Focused = QApplication::focusWidget();
        const bool FirstDelivery = Focused ? Watched == Focused : Watched == this;
        auto *Key = static_cast<QKeyEvent *>(Event);
        if (FirstDelivery && (Type == QEvent::KeyPress ? FormKeyPress(Key) : FormKeyUp(Key)))
            return true;
    }
    return QMainWindow::eventFilter(Watched, Event);
}

bool TfmMain::FormKeyPress(QKeyEvent *Event)
{
    // Holding a key must not pick a profile and then a folder.
    if (Event->isAutoRepeat() || !fPicking || !TAppState::Instance().StartupFinished)
        return false;
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        // Acts on the press: the release of an Escape that closed a dialog
        // must not cancel the picker behind it.
        if (fLeftPanelShowing == fWorking->pnlMasterFolderList)
            return false;
        fActions->Action(TCommand::actCancel)->trigger();
        return true;
    }
    const QString Text = Event->text();
    if (!IsHotkeyCharacter(Text) || (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    return fPicking->PickByKey(Text);
}

bool TfmMain::FormKeyUp(QKeyEvent *Event)
{
    // Escape acted on its press; F5 refreshes through its menu item on the press,
    // so a release does nothing more (one refresh per key stroke). Media keys act
    // when they are let go.
    return fMediaKeys->KeyReleased(*Event);
}
