/*
 * Checks how TCommandStates enables commands. A bound command such as Exit1 is enabled at once,
 * while actMove also waits for start-up to finish. A check item such as mniWordWrap is enabled
 * without any handler. Busy mode takes effect only after start-up: it disables the menus and
 * leaves actCancel as the only enabled command.
 */
#include "app/TCommandStates.h"

#include <QtTest>

using TMainCommands::TCommand;

class TestCommandStates : public QObject
{
    Q_OBJECT

private slots:
    void commandsWaitForTheirHandlerAndForStartUp()
    {
        TCommandStates States;
        QVERIFY(!States.IsEnabled(TCommand::actMove));
        States.SetBound(TCommand::actMove);
        States.SetBound(TCommand::Exit1);
        QVERIFY(!States.IsEnabled(TCommand::actMove));
        // Exit1 needs only its handler, unlike actMove, which also waits for start-up.
        QVERIFY(States.IsEnabled(TCommand::Exit1));
        // A check item holds a preference of its own and needs no handler.
        QVERIFY(States.IsEnabled(TCommand::mniWordWrap));
        States.SetStartupFinished(true);
        QVERIFY(States.IsEnabled(TCommand::actMove));
    }

    void busyLeavesOnlyCancelAndIsIgnoredBeforeStartUp()
    {
        TCommandStates States;
        for (TCommand Command : {TCommand::actMove, TCommand::actCancel, TCommand::Exit1})
            States.SetBound(Command);
        States.SetBusy(true);
        // SetBusy before start-up has finished is ignored.
        QVERIFY(!States.Busy());
        QVERIFY(States.MenusEnabled());

        States.SetStartupFinished(true);
        States.SetBusy(true);
        QVERIFY(!States.MenusEnabled());
        QVERIFY(!States.IsEnabled(TCommand::actMove));
        QVERIFY(!States.IsEnabled(TCommand::Exit1));
        QVERIFY(States.IsEnabled(TCommand::actCancel));

        // The end of the run closes the commands again and forgets the busy view.
        States.SetStartupFinished(false);
        QVERIFY(States.MenusEnabled());
        // actMove is disabled again, because start-up now counts as unfinished.
        QVERIFY(!States.IsEnabled(TCommand::actMove));
    }
};

QTEST_GUILESS_MAIN(TestCommandStates)
#include "tst_TCommandStates.moc"
