// The keys the window sees before its controls: picker hotkeys, Escape and the
// media keys.
#include "app/ui/TfmMain.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TMediaKeys.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TAppState.h"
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
    if (Event->isAutoRepeat() || !TAppState::Instance().StartupFinished)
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
    return fWiring->Picking().PickByKey(Text);
}

bool TfmMain::FormKeyUp(QKeyEvent *Event)
{
    // Escape acted on its press; F5 refreshes through its menu item on the press,
    // so a release does nothing more (one refresh per key stroke). Media keys act
    // when they are let go.
    return fWiring->MediaKeys().KeyReleased(*Event);
}
