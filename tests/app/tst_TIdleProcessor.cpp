/*
 * Tests TIdleProcessor with TRecorder, whose steps only log what ran. Nothing runs before
 * StartupFinished is true. The first idle step runs once by itself and comes before any queued
 * request. Unsaved files are flushed after the requests, and a failed flush is retried only when
 * new work arrives. An event loop opened inside a step does not run the idle work again. If
 * FirstIdle returns false, the rest is skipped.
 */
#include "app/TIdleProcessor.h"

#include <QtTest>

namespace {

// Lets the event loop run and block, as it does between the user's actions.
void RunEventLoopFor(int Ms)
{
    // The timer ends the loop after Ms milliseconds; until then the loop waits for events, as it
    // would when the program is idle.
    QEventLoop Loop;
    QTimer::singleShot(Ms, &Loop, &QEventLoop::quit);
    Loop.exec();
}

// An idle processor whose steps only record what ran.
struct TRecorder final : TIdleProcessor::TWork
{
    bool Started = false;
    bool EndAtFirstIdle = false;
    bool Unsaved = false;
    bool FlushWorks = true;
    QStringList Ran;
    std::function<void()> DuringFirstIdle;

    bool StartupFinished() const override { return Started; }
    bool FirstIdle() override
    {
        Ran << QStringLiteral("first");
        if (DuringFirstIdle)
            DuringFirstIdle();
        // Returning false means the program is ending.
        return !EndAtFirstIdle;
    }
    void SaveCoreSettings() override { Ran << QStringLiteral("save"); }
    void ReturnFocus() override { Ran << QStringLiteral("focus"); }
    bool HasUnsavedFiles() const override { return Unsaved; }
    bool FlushFiles() override
    {
        Ran << QStringLiteral("flush");
        // A failed flush leaves the files unsaved.
        Unsaved = !FlushWorks;
        return FlushWorks;
    }
};

} // namespace

class TestIdleProcessor : public QObject
{
    Q_OBJECT

private slots:
    void nothingRunsBeforeStartUpAndRequestsWaitForIt()
    {
        TRecorder Steps;
        TIdleProcessor Idle(Steps);
        Idle.Request(TIdleProcessor::TRequest::SaveCoreSettings);
        // The request stays pending for as long as start-up is unfinished.
        RunEventLoopFor(30);
        QVERIFY(Steps.Ran.isEmpty());
        QVERIFY(Idle.IsPending(TIdleProcessor::TRequest::SaveCoreSettings));

        Steps.Started = true;
        Idle.Request(TIdleProcessor::TRequest::ReturnFocus);
        RunEventLoopFor(30);
        // The first idle step comes before the queued requests, and both requests run in the same
        // quiet moment.
        QCOMPARE(Steps.Ran, QStringList({"first", "save", "focus"}));
        RunEventLoopFor(30);
        // Once done, nothing runs again while no new requests arrive.
        QCOMPARE(Steps.Ran.size(), 3);
    }

    void theFirstQuietMomentComesByItselfOnce()
    {
        TRecorder Steps;
        TIdleProcessor Idle(Steps);
        Steps.Started = true;
        RunEventLoopFor(30);
        QCOMPARE(Steps.Ran, QStringList({"first"}));
        QVERIFY(Idle.FirstIdleDone());
    }

    void unsavedFilesAreWrittenAndAFailedWriteDoesNotSpin()
    {
        TRecorder Steps;
        TIdleProcessor Idle(Steps);
        Steps.Started = true;
        Steps.Unsaved = true;
        Steps.FlushWorks = false;
        RunEventLoopFor(100);
        // The files stay unsaved for the whole 100 ms, yet the failed flush runs only once.
        QCOMPARE(Steps.Ran, QStringList({"first", "flush"}));

        // New work retries the write.
        Steps.FlushWorks = true;
        Idle.Request(TIdleProcessor::TRequest::SaveCoreSettings);
        RunEventLoopFor(30);
        // The new request runs, and the write is tried again and succeeds.
        QCOMPARE(Steps.Ran, QStringList({"first", "flush", "save", "flush"}));
    }

    void aDialogOfTheIdleWorkDoesNotReenterIt()
    {
        TRecorder Steps;
        TIdleProcessor Idle(Steps);
        Steps.Started = true;
        Steps.DuringFirstIdle = [&] {
            // A notice shown at the first quiet moment runs an event loop of its own.
            Idle.Request(TIdleProcessor::TRequest::ReturnFocus);
            // The nested loop does not run the queued focus request; that runs only after
            // FirstIdle returns.
            RunEventLoopFor(30);
            Steps.Ran << QStringLiteral("notice closed");
        };
        RunEventLoopFor(80);
        QCOMPARE(Steps.Ran, QStringList({"first", "notice closed", "focus"}));
    }

    void endingTheProgramAtTheFirstQuietMomentSkipsTheRest()
    {
        TRecorder Steps;
        TIdleProcessor Idle(Steps);
        Steps.Started = true;
        Steps.EndAtFirstIdle = true;
        Idle.Request(TIdleProcessor::TRequest::SaveCoreSettings);
        RunEventLoopFor(30);
        // The queued save is dropped along with the rest.
        QCOMPARE(Steps.Ran, QStringList({"first"}));
    }
};

QTEST_GUILESS_MAIN(TestIdleProcessor)
#include "tst_TIdleProcessor.moc"
