#include "fileops/TTransportJob.h"

#include "common/TPreferences.h"
#include "fileops/TFileOps.h"
#include "fileops/THistoryLog.h"
#include "fileops/TJobAsker.h"
#include "support/TOpsFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestTree.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {

// Answers each name clash from a script: "yes" (keep the name), "yes:NAME",
// "no", "cancel", "all" (numbered names for this and every later clash) or
// "overwrite"; notes the taken names it was asked about.
class TScriptedAsker final : public TConflictAsker
{
public:
    QStringList Script;
    QStringList Asked;
    TTransportJob *Job = nullptr;
    std::function<void()> BeforeAnswer;
    bool Holds = false; // notes the question and never answers, as a window left open

    void Ask(const TConflictQuestion &Question) override
    {
        Asked.append(QFileInfo(Question.Target).fileName());
        if (Holds)
            return;
        const QString Step = Script.isEmpty() ? QStringLiteral("cancel") : Script.takeFirst();
        TConflictReply Reply;
        Reply.Options = Question.Options;
        Reply.NewName = Step.startsWith(QLatin1String("yes:")) ? Step.mid(4) : Question.FileName;
        Reply.Answer = Step == QLatin1String("no") ? caNo : Step == QLatin1String("cancel") ? caCancel : caYes;
        if (Step == QLatin1String("all")) {
            Reply.Options.SetAppend(true);
            Reply.Options.SetDoThisForAll(true);
        }
        if (Step == QLatin1String("overwrite"))
            Reply.Options.SetOverwrite(true);
        if (BeforeAnswer)
            BeforeAnswer();
        Job->Answer(Reply);
    }
};

// Answers the boxes the worker asks for from a script of buttons (each box's
// default once it runs out), noting their texts and the thread that heard them.
class TScriptedBoxes final : public TJobAsker
{
public:
    QList<TMessageService::Button> Script;
    QStringList Texts;
    QList<QThread *> Threads;

    void Ask(TFileJob &Job, const TJobQuestion &Question) override
    {
        Texts.append(Question.Text);
        Threads.append(QThread::currentThread());
        Job.AnswerQuestion(Question.Serial, Script.isEmpty() ? Question.Default : Script.takeFirst());
    }
};

// One job of the fixture's files, run to its end.
struct TRun
{
    TScriptedAsker Asker;
    TScriptedBoxes Boxes;
    std::unique_ptr<TTransportJob> Job;

    TRun(TOpsFixture &Fixture, const QStringList &Sources, const QString &Destination, bool Move)
    {
        TTransportRequest Request;
        Request.Destination = Fixture.Abs(Destination) + QLatin1Char('/');
        Request.Move = Move;
        for (const QString &Source : Sources)
            Request.Files.append({Fixture.Abs(Source), QFileInfo(Source).suffix().toUpper()});
        Job = std::make_unique<TTransportJob>(Fixture.Ops, Request, Asker, Boxes);
        Asker.Job = Job.get();
    }

    bool ToEnd()
    {
        QSignalSpy Finished(Job.get(), &TFileJob::Finished);
        Job->Start();
        return Finished.wait(20000) && !Job->Running();
    }
};

QStringList Below(const QStringList &Snapshot, const QString &Folder)
{
    return Snapshot.filter(QRegularExpression(QStringLiteral("^") + Folder + QStringLiteral("/.")));
}

} // namespace

class TestTransportJob : public QObject
{
    Q_OBJECT

private slots:
    void init() { TScriptedMessageService::InstallNew(); }

    // Every file clashes; the files go the last first.
    void clashesAreSettledByTheAnswers_data()
    {
        QTest::addColumn<QStringList>("Script");
        QTest::addColumn<QStringList>("Asked");
        QTest::addColumn<QStringList>("Destination");
        QTest::addColumn<QStringList>("Left");

        const QStringList Old{"b/1.txt=old1", "b/2.txt=old2", "b/3.txt=old3"};
        QTest::newRow("yes, new names") << QStringList{"yes:n3.txt", "yes:n2.txt", "yes:n1.txt"}
                                        << QStringList{"3.txt", "2.txt", "1.txt"}
                                        << Old + QStringList{"b/n1.txt=one", "b/n2.txt=two", "b/n3.txt=three"}
                                        << QStringList();
        QTest::newRow("no skips the file") << QStringList{"no", "yes:n2.txt", "no"}
                                           << QStringList{"3.txt", "2.txt", "1.txt"}
                                           << Old + QStringList{"b/n2.txt=two"}
                                           << QStringList{"a/1.txt=one", "a/3.txt=three"};
        QTest::newRow("cancel stops the rest") << QStringList{"yes:n3.txt", "cancel"}
                                               << QStringList{"3.txt", "2.txt"}
                                               << Old + QStringList{"b/n3.txt=three"}
                                               << QStringList{"a/1.txt=one", "a/2.txt=two"};
        QTest::newRow("all: asked once") << QStringList{"all"} << QStringList{"3.txt"}
                                         << Old + QStringList{"b/1_0001.txt=one", "b/2_0001.txt=two",
                                                              "b/3_0001.txt=three"}
                                         << QStringList();
        // Overwriting holds for one file: the next clash asks again.
        QTest::newRow("overwrite, once") << QStringList{"overwrite", "no", "no"}
                                         << QStringList{"3.txt", "2.txt", "1.txt"}
                                         << QStringList{"b/1.txt=old1", "b/2.txt=old2", "b/3.txt=three"}
                                         << QStringList{"a/1.txt=one", "a/2.txt=two"};
        // A typed name that is taken too is asked about again, under that name.
        QTest::newRow("taken new name") << QStringList{"yes:2.txt", "yes:n3.txt", "no", "no"}
                                        << QStringList{"3.txt", "2.txt", "2.txt", "1.txt"}
                                        << Old + QStringList{"b/n3.txt=three"}
                                        << QStringList{"a/1.txt=one", "a/2.txt=two"};
    }

    void clashesAreSettledByTheAnswers()
    {
        QFETCH(QStringList, Script);
        QFETCH(QStringList, Asked);
        QFETCH(QStringList, Destination);
        QFETCH(QStringList, Left);
        TOpsFixture Fixture;
        Fixture.Lay({"a/1.txt=one", "a/2.txt=two", "a/3.txt=three", "b/1.txt=old1", "b/2.txt=old2", "b/3.txt=old3"});
        TRun Run(Fixture, {"a/1.txt", "a/2.txt", "a/3.txt"}, "b", true);
        Run.Asker.Script = Script;

        QVERIFY(Run.ToEnd());

        QCOMPARE(Run.Asker.Asked.join(' '), Asked.join(' '));
        Destination.sort();
        const QStringList After = Fixture.Snapshot();
        QCOMPARE(Below(After, "b"), Destination);
        QCOMPARE(Below(After, "a"), Left);
        QVERIFY(Run.Job->Result().Ok());
        QCOMPARE(Run.Job->MovedSources().size(), 3 - Left.size());
    }

    // Canceled while a clash waits for its answer: the files done before stay
    // done and recorded, the rest stays where it was.
    void cancelWhilePlanningKeepsWhatIsDone()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=one", "a/2=two", "a/3=three", "a/4=four", "b/2=old"});
        TRun Run(Fixture, {"a/1", "a/2", "a/3", "a/4"}, "b", true);
        Run.Asker.Script = {"yes:n2"};
        Run.Asker.BeforeAnswer = [&Run] { Run.Job->Cancel(); };

        QVERIFY(Run.ToEnd());

        const QStringList After = Fixture.Snapshot();
        QCOMPARE(Below(After, "b"), (QStringList{"b/2=old", "b/3=three", "b/4=four"}));
        QCOMPARE(Below(After, "a"), (QStringList{"a/1=one", "a/2=two"}));
        QCOMPARE(Fixture.TakeLines(), (QStringList{"MOVE+ @/a/4 to @/b/4", "MOVE+ @/a/3 to @/b/3"}));
        QVERIFY(THistoryLog::Instance().Lines().last().contains(QStringLiteral("canceled by user")));
        QCOMPARE(Run.Job->MovedSources(), (QSet<QString>{Fixture.Abs("a/3"), Fixture.Abs("a/4")}));
        QVERIFY(Run.Job->Result().Ok());
    }

    // Closed while a clash waits for its answer, with the worker waiting for its
    // next run (the window shut): the job ends, its worker with it, and what was
    // done stays done.
    void destroyedWhileAQuestionWaits()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=one", "a/2=two", "b/1=old"});
        TRun Run(Fixture, {"a/1", "a/2"}, "b", true);
        Run.Asker.Holds = true;
        Run.Job->Start();
        QTRY_COMPARE(Run.Asker.Asked, QStringList{"1"});
        QTRY_VERIFY(Fixture.Snapshot().contains("b/2=two"));

        Run.Job.reset();

        const QStringList After = Fixture.Snapshot();
        QCOMPARE(Below(After, "b"), (QStringList{"b/1=old", "b/2=two"}));
        QCOMPARE(Below(After, "a"), QStringList{"a/1=one"});
    }

    // Canceled while files go: the file in hand goes whole, no other follows.
    void cancelWhileWorkingStopsBeforeTheNextFile()
    {
        TOpsFixture Fixture;
        QStringList Layout{"b/"};
        QStringList Sources;
        const QString Content(1000, QLatin1Char('x'));
        for (int I = 0; I < 40; ++I) {
            Sources.append(QStringLiteral("a/%1").arg(I, 2, 10, QLatin1Char('0')));
            Layout.append(Sources.last() + QLatin1Char('=') + Content);
        }
        Fixture.Lay(Layout);
        TRun Run(Fixture, Sources, "b", false);
        int Done = 0;
        // On the worker, so that the cancel comes between two files.
        connect(Run.Job.get(), &TFileJob::FileFinished, this, [&](bool) {
            if (++Done == 3)
                Run.Job->Cancel();
        }, Qt::DirectConnection);

        QVERIFY(Run.ToEnd());

        const QStringList Copied = Below(Fixture.Snapshot(), "b");
        QCOMPARE(Copied.size(), 3);
        for (const QString &Item : Copied)
            QVERIFY2(Item.endsWith(Content), qPrintable(Item));
        QCOMPARE(Fixture.TakeLines().filter(QStringLiteral("COPY+")).size(), 3);
        QVERIFY(THistoryLog::Instance().Lines().last().contains(QStringLiteral("canceled by user")));
        QVERIFY(Run.Job->MovedSources().isEmpty());
    }

    // Each file's news reaches the owner's thread in order, all before the end.
    void progressComesFileByFileBeforeTheEnd()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=one", "a/2=two", "b/"});
        TRun Run(Fixture, {"a/1", "a/2"}, "b", true);
        QStringList Events;
        connect(Run.Job.get(), &TFileJob::FileStarted, this, [&](const QString &Name) {
            QCOMPARE(QThread::currentThread(), thread());
            Events.append(QStringLiteral("start ") + QFileInfo(Name).fileName());
        });
        connect(Run.Job.get(), &TFileJob::FileFinished, this,
                [&](bool Success) { Events.append(Success ? QStringLiteral("done") : QStringLiteral("failed")); });
        connect(Run.Job.get(), &TFileJob::Finished, this, [&] { Events.append(QStringLiteral("end")); });

        QVERIFY(Run.ToEnd());

        QCOMPARE(Events, (QStringList{"start 2", "done", "start 1", "done", "end"}));
        QCOMPARE(Run.Job->Files(), 2);
        QVERIFY(Run.Job->MovedAny());
    }

    // The gathered news a progress window follows: however many files go while the
    // owner's thread is busy, one delivery waits for it, and it tells the latest.
    void gatheredNewsWaitsOnceForABusyOwner()
    {
        TOpsFixture Fixture;
        constexpr int Files = 100; // one slice of the plan: the worker needs nothing more
        QStringList Layout{"b/"};
        QStringList Sources;
        for (int I = 0; I < Files; ++I) {
            Sources.append(QStringLiteral("a/%1").arg(I, 3, 10, QLatin1Char('0')));
            Layout.append(Sources.last() + QStringLiteral("=x"));
        }
        Fixture.Lay(Layout);
        TRun Run(Fixture, Sources, "b", true);
        std::atomic<int> Finished{0};
        connect(Run.Job.get(), &TFileJob::FileFinished, this, [&] { ++Finished; }, Qt::DirectConnection);
        QList<TFileNews> News;
        connect(Run.Job.get(), &TFileJob::NewsChanged, this, [&](const TFileNews &Latest) {
            QCOMPARE(QThread::currentThread(), thread());
            News.append(Latest);
        });
        // Queued to the owner's thread ahead of the first news: it keeps that thread
        // busy while every file goes.
        bool Blocked = false;
        connect(Run.Job.get(), &TFileJob::FileStarted, this, [&] {
            if (std::exchange(Blocked, true))
                return;
            QElapsedTimer Busy;
            Busy.start();
            while (Finished < Files && Busy.elapsed() < 20000)
                QThread::msleep(5);
        });

        QVERIFY(Run.ToEnd());

        QCOMPARE(int(Finished), Files);
        QCOMPARE(News.size(), 1);
        QCOMPARE(News.last().Done, Files);
        QVERIFY2(Sources.contains(QStringLiteral("a/") + News.last().File), qPrintable(News.last().File));
    }

    // A name taken after it was planned fails its file and ends the command (what
    // went before stays); the result tells the user where to look.
    void aFailedFileEndsTheCommand_data()
    {
        QTest::addColumn<bool>("MaintainLog");
        QTest::addColumn<QString>("Hint");
        QTest::newRow("log kept") << true << "review the history box";
        QTest::newRow("no log") << false << "Maintain a log of file operations";
    }

    void aFailedFileEndsTheCommand()
    {
        QFETCH(bool, MaintainLog);
        QFETCH(QString, Hint);
        TPreferences::Current().MaintainLog = MaintainLog;
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=one", "a/2=two", "a/3=three", "b/"});
        TRun Run(Fixture, {"a/1", "a/2", "a/3"}, "b", false);
        // Everything is planned by the time the first file goes.
        connect(Run.Job.get(), &TFileJob::FileStarted, this, [&](const QString &Name) {
            if (Name == QLatin1String("3"))
                TTestTree::Lay(Fixture.Abs("b"), {"2=theirs"});
        }, Qt::DirectConnection);

        QVERIFY(Run.ToEnd());

        QVERIFY(!Run.Job->Result().Ok());
        QCOMPARE(Run.Job->Error(), TResult::OtherError);
        QVERIFY2(Run.Job->ErrorString().startsWith(QStringLiteral("Error(s) occurred during the last file transport."))
                     && Run.Job->ErrorString().contains(Hint),
                 qPrintable(Run.Job->ErrorString()));
        const QStringList Lines = Fixture.TakeLines();
        QCOMPARE(Lines.size(), 2);
        QCOMPARE(Lines.first(), QStringLiteral("COPY+ @/a/3 to @/b/3"));
        QVERIFY2(Lines.last().startsWith(QStringLiteral("COPY- @/a/2 to @/b/2")), qPrintable(Lines.last()));
        QCOMPARE(Below(Fixture.Snapshot(), "b"), (QStringList{"b/2=theirs", "b/3=three"}));
    }

    // A destination folder that is not there is made only on Ok, asked once on the
    // owner's thread; anything else leaves the files where they are and the
    // command fails without a history line.
    void missingFolderIsMadeOnOk_data()
    {
        QTest::addColumn<int>("Answer");
        QTest::addColumn<bool>("Made");
        QTest::newRow("ok") << int(TMessageService::Ok) << true;
        QTest::newRow("cancel") << int(TMessageService::Cancel) << false;
        QTest::newRow("no") << int(TMessageService::No) << false;
    }

    void missingFolderIsMadeOnOk()
    {
        QFETCH(int, Answer);
        QFETCH(bool, Made);
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=one", "a/2=two"});
        TRun Run(Fixture, {"a/1", "a/2"}, "new/deeper", true);
        Run.Boxes.Script = {TMessageService::Button(Answer)};

        QVERIFY(Run.ToEnd());

        const QString Folder = Fixture.Abs("new/deeper");
        QCOMPARE(Run.Boxes.Texts, QStringList{"The " + Folder + " destination folder does not  exist. Create it?"});
        QCOMPARE(Run.Boxes.Threads, QList<QThread *>{QThread::currentThread()});
        const QStringList After = Fixture.Snapshot();
        if (Made) {
            QCOMPARE(Below(After, "new/deeper"), (QStringList{"new/deeper/1=one", "new/deeper/2=two"}));
            QCOMPARE(Fixture.TakeLines(),
                     (QStringList{"MOVE+ @/a/2 to @/new/deeper/2", "MOVE+ @/a/1 to @/new/deeper/1"}));
            QVERIFY(Run.Job->Result().Ok());
        } else {
            QVERIFY(!QFileInfo::exists(Fixture.Abs("new")));
            QCOMPARE(Below(After, "a"), (QStringList{"a/1=one", "a/2=two"}));
            QVERIFY(Fixture.TakeLines().isEmpty());
            QVERIFY(Run.Job->ErrorString().startsWith(
                QStringLiteral("Error(s) occurred during the last file transport.")));
            QVERIFY(Run.Job->MovedSources().isEmpty());
        }
    }

    // Files into the folder they are in: nothing is recorded, the result says why;
    // a file gone before its turn is told apart from the others.
    void refusalsAndVanishedFiles()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=one", "b/"});
        TRun Same(Fixture, {"a/1"}, "a", true);
        QVERIFY(Same.ToEnd());
        QCOMPARE(Same.Job->ErrorString(), QStringLiteral("The source and destination folders are the same"));
        QVERIFY(Fixture.TakeLines().isEmpty());
        QVERIFY(!Same.Job->MovedAny());

        TRun Gone(Fixture, {"a/1", "a/gone"}, "b", true);
        QVERIFY(Gone.ToEnd());
        QVERIFY(Gone.Job->Result().Ok());
        QCOMPARE(Gone.Job->Vanished(), QStringList{Fixture.Abs("a/gone")});
        QCOMPARE(Below(Fixture.Snapshot(), "b"), QStringList{"b/1=one"});
    }
};

QTEST_GUILESS_MAIN(TestTransportJob)
#include "tst_TTransportJob.moc"
