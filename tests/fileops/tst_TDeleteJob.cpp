#include "fileops/TDeleteJob.h"

#include "fileops/THistoryLog.h"
#include "fileops/TMessageBoxAsker.h"

#include "support/TOpsFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestDeleteView.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using TEntry = TDeleteCommand::TEntry;

class TestDeleteJob : public QObject
{
    Q_OBJECT

private:
    TScriptedMessageService *fBoxes = nullptr;
    TTestDeleteView fView;
    TMessageBoxAsker fAsker; // answers through the scripted boxes

    static void RunToEnd(TDeleteJob &Job)
    {
        QSignalSpy Finished(&Job, &TFileJob::Finished);
        Job.Start();
        QVERIFY(Finished.wait(20000));
        QVERIFY(!Job.Running());
    }

private slots:
    void init()
    {
        fBoxes = &TScriptedMessageService::InstallNew();
        fView = TTestDeleteView();
    }

    // The walk runs on the job's worker; its questions are still answered on the main thread.
    void walksOffTheMainThreadAndAsksOnIt()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a=1", "b=2"});
        TDeleteJob Job(Fixture.Ops, Fixture.Ops.GetNextSeq(), true, true,
                       {{Fixture.Abs("a"), false}, {Fixture.Abs("b"), false}}, fView, fAsker);
        QThread *Walker = nullptr;
        fView.OnShowItem = [&Walker](const QString &) { Walker = QThread::currentThread(); };
        fBoxes->Answer(TMessageService::YesToAll);

        RunToEnd(Job);

        QVERIFY(Walker && Walker != QThread::currentThread());
        QCOMPARE(fBoxes->Texts().size(), 1);
        QVERIFY(Job.Outcome().YesToAll);
        QVERIFY(Fixture.Snapshot().filter(QRegularExpression(QStringLiteral("^[ab]="))).isEmpty());
    }

    // Cancel reaches between the items and into a folder deleted for good: what
    // was not reached stays whole, and the history says the command was canceled.
    void cancelStopsBetweenFilesAndInsideAFolder_data()
    {
        QTest::addColumn<bool>("InsideFolder");
        QTest::newRow("between items") << false;
        QTest::newRow("inside a folder") << true;
    }

    void cancelStopsBetweenFilesAndInsideAFolder()
    {
        QFETCH(bool, InsideFolder);
        TOpsFixture Fixture;
        QStringList Layout;
        for (int I = 0; I < 20; ++I)
            Layout.append(QStringLiteral("big/%1=x").arg(I, 2, 10, QLatin1Char('0')));
        Layout.append(QStringLiteral("z=last"));
        Fixture.Lay(Layout);
        const QStringList Before = Fixture.Snapshot();
        TDeleteJob Job(Fixture.Ops, Fixture.Ops.GetNextSeq(), true, false,
                       {{Fixture.Abs("big"), true}, {Fixture.Abs("z"), false}}, fView, fAsker);
        int Stops = 0;
        if (InsideFolder) {
            // Canceled as the folder is about to go: not one of its files is removed.
            fView.OnStopPlayback = [&] {
                if (++Stops == 2)
                    Job.Cancel();
                return true;
            };
        } else {
            fView.OnSmartRefresh = [&Job] { Job.Cancel(); }; // after "z", the first item walked
        }
        fBoxes->Answer(TMessageService::Ok); // the folder warning

        RunToEnd(Job);

        QCOMPARE(Fixture.Snapshot().filter(QStringLiteral("big/")), Before.filter(QStringLiteral("big/")));
        QVERIFY(!Fixture.Snapshot().contains(QStringLiteral("z=last")));
        QCOMPARE(Job.Outcome().Remaining, QStringList({Fixture.Abs("big")}));
        QCOMPARE(Job.Outcome().Errors, InsideFolder);
        QVERIFY(THistoryLog::Instance().Lines().last().contains(QStringLiteral("canceled by user")));
    }
};

QTEST_GUILESS_MAIN(TestDeleteJob)
#include "tst_TDeleteJob.moc"
