/*
 * Tests a worker that carries out a batch of recorded file operations on a thread of its own.
 * TBatch builds the worker and gives it a cancel flag and a message service. It then moves the
 * worker to a fresh QThread and starts Run from that thread's started signal. Direct connections
 * record each FileStarted, FileFinished and FileProgress on the worker thread itself, and a spy on
 * Finished supplies the canceled flag and the failure count. AddCopies records one copy per name
 * under a single transaction number, and the tests check progress, threads, cancelling, failures
 * and where questions are asked.
 */
#include "common/TMessageService.h"
#include "fileops/TCancelFlag.h"
#include "fileops/TTransportWorker.h"
#include "support/TOpsFixture.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

// Answers every box with its default and notes the thread that showed it.
class TThreadNotingMessages final : public TMessageService
{
public:
    using TMessageService::Ask;
    // Appends the calling thread before answering, so a test can compare it with the threads
    // TBatch saw the worker emit from; Threads must point at a list before any question is asked,
    // as it is dereferenced unguarded.
    Button Ask(const QString &, Buttons, Button Default, Icon, const QString &) override
    {
        Threads->append(QThread::currentThread());
        return Default;
    }
    QList<QThread *> *Threads = nullptr;
};

// One batch on a worker thread, with everything it signalled.
struct TBatch
{
    QStringList Started;
    QList<int> Percents;
    QList<bool> Results;
    QList<QThread *> Threads;
    bool Canceled = false;
    // Starts at -1 so a batch whose Finished never arrived stays apart from one that reported zero
    // failures.
    int Failures = -1;
    // Left null unless a test sets it, and handed to the worker as it is through SetMessages.
    TMessageService *Messages = nullptr;

    void Run(TFileOps &Ops, const QList<int> &Indexes, bool Undo, bool StopOnFailure,
             const std::function<void(TCancelFlag &)> &AfterEachFile = {})
    {
        // Thread and Cancel are declared before the worker, so they are destroyed after it; the
        // FileFinished lambda holds Cancel by reference.
        QThread Thread;
        TCancelFlag Cancel;
        TTransportWorker Worker(Ops, Indexes, Undo, StopOnFailure);
        Worker.SetCancelFlag(&Cancel);
        Worker.SetMessages(Messages);
        // From here on the worker belongs to Thread, so the started signal, emitted on that
        // thread, calls Run there directly.
        Worker.moveToThread(&Thread);
        // A direct connection runs the lambda on whichever thread emits, so the thread recorded is
        // the worker's, not the test's.
        QObject::connect(&Worker, &TTransportWorker::FileStarted, &Worker, [this](int, const QString &Name) {
            Started.append(Name);
            Threads.append(QThread::currentThread());
        }, Qt::DirectConnection);
        // Runs synchronously inside the emit, so a test's callback can request a cancel or change
        // the disk before the worker moves on to the next file.
        QObject::connect(&Worker, &TTransportWorker::FileFinished, &Worker, [this, AfterEachFile, &Cancel](int, bool Ok) {
            Results.append(Ok);
            if (AfterEachFile)
                AfterEachFile(Cancel);
        }, Qt::DirectConnection);
        QObject::connect(&Worker, &TTransportWorker::FileProgress, &Worker, [this](int Percent) {
            Percents.append(Percent);
        }, Qt::DirectConnection);
        // The spy lives on the test's thread; wait spins its event loop until Finished arrives or
        // 20 seconds pass.
        QSignalSpy Done(&Worker, &TTransportWorker::Finished);
        QObject::connect(&Thread, &QThread::started, &Worker, &TTransportWorker::Run);
        Thread.start();
        QVERIFY(Done.wait(20000));
        // The thread is stopped and joined before the locals it uses go out of scope.
        Thread.quit();
        Thread.wait();
        // Finished carries the canceled flag first and the failure count second; only the first
        // emission is read.
        Canceled = Done.first().at(0).toBool();
        Failures = Done.first().at(1).toInt();
    }
};

// Takes one sequence number up front and gives it to every copy, so the names form one
// transaction; the indexes come back in name order.
QList<int> AddCopies(TOpsFixture &Fixture, const QStringList &Names)
{
    QList<int> Indexes;
    const int Seq = Fixture.Ops.GetNextSeq();
    for (const QString &Name : Names)
        Indexes.append(
            Fixture.Ops.AddOp(TOpRequest::Of(otCopy, Fixture.Abs("a/" + Name), Fixture.Abs("b/" + Name), Seq)));
    return Indexes;
}

} // namespace

class TestTransportWorker : public QObject
{
    Q_OBJECT

private slots:
    void batchRunsOffTheMainThreadWithProgress()
    {
        TOpsFixture Fixture;
        // Entries of the form name=text are files with that content, and b/ is an empty
        // destination folder.
        Fixture.Lay({"a/1=one", "a/2=two", "b/"});
        QFile Big(Fixture.Abs("a/3"));
        QVERIFY(Big.open(QIODevice::WriteOnly));
        // 5 << 20 is 5,242,880 bytes; the test then requires at least one progress report, a last
        // one of 100, and a copy of the same size.
        QVERIFY(Big.write(QByteArray(5 << 20, 'x')) == 5 << 20);
        Big.close();

        TBatch Batch;
        Batch.Run(Fixture.Ops, AddCopies(Fixture, {"1", "2", "3"}), false, true);
        QCOMPARE(Batch.Started, QStringList({"1", "2", "3"}));
        QCOMPARE(Batch.Results, QList<bool>({true, true, true}));
        QVERIFY(!Batch.Canceled);
        QCOMPARE(Batch.Failures, 0);
        // Every FileStarted was emitted off the test's thread.
        for (QThread *Thread : Batch.Threads)
            QVERIFY(Thread != QThread::currentThread());
        QVERIFY(!Batch.Percents.isEmpty());
        QCOMPARE(Batch.Percents.last(), 100);
        QCOMPARE(QFileInfo(Fixture.Abs("b/3")).size(), qint64(5 << 20));
    }

    void cancelStopsTheBatchBeforeTheNextFile()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=one", "a/2=two", "a/3=three", "b/"});
        TBatch Batch;
        // A cancel is requested after each finished file; the first request already stops the
        // batch, so only 1 is started and copied.
        Batch.Run(Fixture.Ops, AddCopies(Fixture, {"1", "2", "3"}), false, true, [](TCancelFlag &Cancel) { Cancel.Request(); });
        QVERIFY(Batch.Canceled);
        QCOMPARE(Batch.Started, QStringList{"1"});
        QCOMPARE(Fixture.Snapshot(), QStringList({"a/", "a/1=one", "a/2=two", "a/3=three", "b/", "b/1=one"}));
    }

    void aFailureEndsTheBatchOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("StopOnFailure");
        QTest::addColumn<QStringList>("Started");
        QTest::newRow("stop") << true << QStringList({"1", "2"});
        QTest::newRow("go on") << false << QStringList({"1", "2", "3"});
    }

    void aFailureEndsTheBatchOnlyWhenAsked()
    {
        QFETCH(bool, StopOnFailure);
        QFETCH(QStringList, Started);
        TOpsFixture Fixture;
        // b/2 already exists, so the second copy fails. With StopOnFailure the third file is never
        // started; without it, the third copy runs and b/3 appears.
        Fixture.Lay({"a/1=one", "a/2=two", "a/3=three", "b/2=taken"});
        TBatch Batch;
        Batch.Run(Fixture.Ops, AddCopies(Fixture, {"1", "2", "3"}), false, StopOnFailure);
        QCOMPARE(Batch.Started, Started);
        QCOMPARE(Batch.Failures, 1);
        QCOMPARE(QFile::exists(Fixture.Abs("b/3")), !StopOnFailure);
    }

    // The batch asks its own messages, on its worker (a job makes them reach its thread).
    void questionsOfTheBatchGoToItsMessages()
    {
        QList<QThread *> Threads;
        TThreadNotingMessages Boxes;
        Boxes.Threads = &Threads;
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=one"});
        // new/ does not exist, so moving into it draws a question from the worker.
        const int Index = Fixture.Ops.AddOp(TOpRequest::Of(otMove, Fixture.Abs("a/1"), Fixture.Abs("new/1"), 0));

        TBatch Batch;
        Batch.Messages = &Boxes;
        Batch.Run(Fixture.Ops, {Index}, false, true);
        // Equal lists mean exactly one question, asked on the same worker thread that emitted the
        // single FileStarted.
        QCOMPARE(Threads, Batch.Threads);
        QCOMPARE(Batch.Results, QList<bool>{true});
        QVERIFY(QFile::exists(Fixture.Abs("new/1")));
    }

    // The batch checks its folder once; a folder that goes meanwhile is asked for again.
    void aFolderThatGoesDuringTheBatchIsAskedForAgain_data()
    {
        QTest::addColumn<bool>("Move");
        QTest::newRow("move") << true;
        QTest::newRow("copy") << false;
    }

    void aFolderThatGoesDuringTheBatchIsAskedForAgain()
    {
        QFETCH(bool, Move);
        QList<QThread *> Threads;
        TThreadNotingMessages Boxes;
        Boxes.Threads = &Threads;
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=one", "a/2=two", "a/3=three", "b/"});
        QList<int> Indexes;
        for (const QString Name : {"1", "2", "3"})
            Indexes.append(Fixture.Ops.AddOp(
                TOpRequest::Of(Move ? otMove : otCopy, Fixture.Abs("a/" + Name), Fixture.Abs("b/" + Name), 0)));

        TBatch Batch;
        Batch.Messages = &Boxes;
        // Done is the lambda's own counter; after the first file finishes, b is renamed away, so
        // the later two files meet a missing folder.
        Batch.Run(Fixture.Ops, Indexes, false, true, [&Fixture, Done = 0](TCancelFlag &) mutable {
            if (++Done == 1)
                QVERIFY(QDir().rename(Fixture.Abs("b"), Fixture.Abs("moved away")));
        });
        QCOMPARE(Batch.Results, QList<bool>({true, true, true}));
        // One question in all: the batch checked b at the start, the second file asks for b again
        // and recreates it, and the third finds it there.
        QCOMPARE(Threads.size(), 1);
        QCOMPARE(Fixture.Snapshot().filter(QRegularExpression("^(b|moved away)/")),
                 QStringList({"b/", "b/2=two", "b/3=three", "moved away/", "moved away/1=one"}));
        // a/2 stays only when copying; a move takes it away.
        QCOMPARE(QFile::exists(Fixture.Abs("a/2")), !Move);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a core application, with no widgets.
QTEST_GUILESS_MAIN(TestTransportWorker)
#include "tst_TTransportWorker.moc"
