/*
 * Tests the scripted message service used by the other tests and the environment they run in.
 * Answers are queued before the boxes are asked and given in order, while every text shown is
 * recorded. The second slot checks that HOME and XDG_DATA_HOME point into a temporary test home.
 */
#include "support/TScriptedMessageService.h"

#include <QtTest>

class TestMessageService : public QObject
{
    Q_OBJECT

private slots:
    void scriptedAnswersAreGivenInOrderAndRecorded()
    {
        TScriptedMessageService &Boxes = TScriptedMessageService::InstallNew();
        // The first box takes No; the second is given YesToAll, which it does not offer, so its
        // default Cancel comes back.
        Boxes.Answer(TMessageService::No);
        Boxes.Answer(TMessageService::YesToAll); // not offered by the second box

        auto &Service = TMessageService::Instance();
        QCOMPARE(Service.Ask(QStringLiteral("one"), TMessageService::Yes | TMessageService::No,
                             TMessageService::Yes),
                 TMessageService::No);
        QCOMPARE(Service.Ask(QStringLiteral("two"), TMessageService::Ok | TMessageService::Cancel,
                             TMessageService::Cancel),
                 TMessageService::Cancel);
        QCOMPARE(Boxes.Texts(), QStringList({QStringLiteral("one"), QStringLiteral("two")}));
    }

    void testsRunInATemporaryHome()
    {
        // Tests that create folders in home rely on this being a throwaway folder.
        const QString Home = qEnvironmentVariable("HOME");
        QVERIFY(Home.contains(QStringLiteral("tidymoor-test.")));
        QVERIFY(qEnvironmentVariable("XDG_DATA_HOME").startsWith(Home));
    }
};

QTEST_GUILESS_MAIN(TestMessageService)
#include "tst_TMessageService.moc"
