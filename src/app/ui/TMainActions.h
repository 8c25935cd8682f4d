#pragma once

#include "app/TCommandStates.h"
#include "app/TMainCommands.h"

#include <QAction>
#include <QObject>

#include <array>

class QMainWindow;
class QMenu;
class QToolBar;

// The actions of the main window with its menu bar and its two tool bars. Each
// action is named, captioned and bound to its shortcut from the command table,
// and is enabled according to TCommandStates: an action stays disabled until a
// subsystem binds its handler.
class TMainActions : public QObject
{
    Q_OBJECT

public:
    using TCommand = TMainCommands::TCommand;
    using TMenu = TMainCommands::TMenu;

    explicit TMainActions(QMainWindow *Window);

    QAction *Action(TCommand Command) const { return fActions.at(static_cast<size_t>(Command)); }
    QMenu *Menu(TMenu Menu) const { return fMenus.at(static_cast<size_t>(Menu)); }
    QToolBar *TopBar() const { return fTopBar; }
    QToolBar *SecondaryBar() const { return fSecondaryBar; }

    // Connects the command's handler and makes the command usable.
    template <typename Receiver, typename Handler>
    void Bind(TCommand Command, const Receiver *Target, Handler Slot)
    {
        connect(Action(Command), &QAction::triggered, Target, Slot);
        fStates.SetBound(Command);
        Apply();
    }

    void SetStartupFinished(bool Finished);
    void SetBusy(bool Busy);
    const TCommandStates &States() const { return fStates; }

private:
    QAction *CreateAction(TCommand Command, QObject *Parent);
    void BuildMenus(QMainWindow *Window);
    QToolBar *BuildToolBar(const char *Name, const QList<TCommand> &Commands);
    void Apply();

    TCommandStates fStates;
    std::array<QAction *, TMainCommands::CommandCount> fActions{};
    std::array<QMenu *, TMainCommands::MenuCount> fMenus{};
    QToolBar *fTopBar = nullptr;
    QToolBar *fSecondaryBar = nullptr;
};
