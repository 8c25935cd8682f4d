/*
 * Builds the main window's commands from the TMainCommands table: one QAction per command, all
 * added to the window, then the menu bar and the two tool bars filled from the table's lists.
 * Enabling is never set directly. Each change to fStates, through Bind, SetStartupFinished or
 * SetBusy, ends in Apply, which recomputes every action and menu from the current states.
 */
#include "app/ui/TMainActions.h"

#include "app/ui/TIcons.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

using namespace TMainCommands;

TMainActions::TMainActions(QMainWindow *Window)
    : QObject(Window)
{
    setObjectName(QStringLiteral("amActionManager"));
    // One exclusive group holds every Radio command, so checking one unchecks the others.
    auto *Encodings = new QActionGroup(this);
    for (int I = 0; I < CommandCount; ++I) {
        QAction *Created = CreateAction(static_cast<TCommand>(I), Window);
        if (Info(static_cast<TCommand>(I)).Check == TCheck::Radio)
            Encodings->addAction(Created);
        // The slot index equals the command's numeric value, which Action() relies on.
        fActions.at(static_cast<size_t>(I)) = Created;
    }
    // Shortcuts work anywhere in the window, also while a menu is closed.
    Window->addActions({fActions.begin(), fActions.end()});
    BuildMenus(Window);
    fTopBar = BuildToolBar("atbTop", TopToolBar());
    fSecondaryBar = BuildToolBar("atbSecondary", SecondaryToolBar());
    // Must follow BuildMenus, because Apply also reads fMenus.
    Apply();
}

QAction *TMainActions::CreateAction(TCommand Command, QObject *Parent)
{
    const TInfo &Entry = Info(Command);
    auto *Created = new QAction(QString::fromUtf8(Entry.Caption), Parent);
    Created->setObjectName(QString::fromLatin1(Entry.Name));
    Created->setIcon(TIcons::ForCommand(Command));
    Created->setToolTip(QString::fromUtf8(Entry.Hint));
    Created->setStatusTip(Created->toolTip());
    // Only commands whose table entry has a non-empty key combination get a shortcut.
    if (Entry.Shortcut != QKeyCombination())
        Created->setShortcut(QKeySequence(Entry.Shortcut));
    Created->setShortcutContext(Qt::WindowShortcut);
    Created->setCheckable(Entry.Check != TCheck::None);
    Created->setChecked(Entry.StartsChecked);
    return Created;
}

void TMainActions::BuildMenus(QMainWindow *Window)
{
    QMenuBar *Bar = Window->menuBar();
    Bar->setObjectName(QStringLiteral("mbMenu"));
    for (int I = 0; I < MenuCount; ++I) {
        const auto Which = static_cast<TMenu>(I);
        QMenu *Created = Bar->addMenu(QString::fromUtf8(MenuCaption(Which)));
        Created->setObjectName(QString::fromLatin1(MenuName(Which)));
        for (TCommand Command : MenuItems(Which)) {
            // TCommand::Count in a menu list marks a separator, not a command.
            if (Command == TCommand::Count)
                Created->addSeparator();
            else
                Created->addAction(Action(Command));
        }
        fMenus.at(static_cast<size_t>(I)) = Created;
    }
}

QToolBar *TMainActions::BuildToolBar(const char *Name, const QList<TCommand> &Commands)
{
    // Created without a parent; the caller decides where the bar goes.
    auto *Bar = new QToolBar;
    Bar->setObjectName(QString::fromLatin1(Name));
    // The captions carry the keys, so they stay beside the icons.
    Bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Bar->setFloatable(false);
    Bar->setMovable(false);
    for (TCommand Command : Commands)
        Bar->addAction(Action(Command));
    return Bar;
}

void TMainActions::SetStartupFinished(bool Finished)
{
    fStates.SetStartupFinished(Finished);
    Apply();
}

void TMainActions::SetBusy(bool Busy)
{
    fStates.SetBusy(Busy);
    Apply();
}

void TMainActions::Apply()
{
    // Every action is recomputed on each call, so the order of SetBusy, SetStartupFinished and
    // Bind calls does not matter.
    for (int I = 0; I < CommandCount; ++I)
        fActions.at(static_cast<size_t>(I))->setEnabled(fStates.IsEnabled(static_cast<TCommand>(I)));
    for (QMenu *Each : fMenus)
        if (Each) // an empty Recent Folders menu has nothing to open
            Each->menuAction()->setEnabled(fStates.MenusEnabled() && !Each->isEmpty());
}
