#pragma once

#include "app/TCommandStates.h"
#include "app/TMainCommands.h"
#include "common/TGuardedCall.h"

#include <QAction>
#include <QObject>

#include <array>
#include <type_traits>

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

    // Connects the command's handler (a member of Target, or a callable that
    // lives as long as Target) and makes the command usable. An error that
    // escapes the handler is reported, never passed on to Qt.
    template <typename Receiver, typename Handler>
    void Bind(TCommand Command, Receiver *Target, Handler Slot)
    {
        connect(Action(Command), &QAction::triggered, Target, [Target, Slot] {
            TGuardedCall::Run([Target, &Slot] {
                if constexpr (std::is_member_function_pointer_v<Handler>)
                    (Target->*Slot)();
                else
                    Slot();
            });
        });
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
