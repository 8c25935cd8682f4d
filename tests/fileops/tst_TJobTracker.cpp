/*
 * Checks that the tracker reports busy while any tracked job runs, and locks the window only while
 * a job tracked with Window scope runs. The jobs here end only when their Release is released, so
 * the test decides when each one ends. Spies on both change signals record their whole history,
 * which shows each signal fires once on and once off.
 */
#include "fileops/TJobTracker.h"

#include "support/THeldJob.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Collects the first argument of each recorded signal as a bool, in order, so a spy's history can
// be compared as a list such as {true, false}.
QList<bool> Values(const QSignalSpy &Spy)
{
    QList<bool> Values;
    for (const QVariantList &Arguments : Spy)
        Values.append(Arguments.at(0).toBool());
    return Values;
}

} // namespace

class TestJobTracker : public QObject
{
    Q_OBJECT

private slots:
    // Busy from the first tracked job to the end of the last; only a window job locks the window.
    void busyLastsFromTheFirstJobToTheEndOfTheLast()
    {
        TJobTracker Jobs;
        QSignalSpy Busy(&Jobs, &TJobTracker::BusyChanged);
        QSignalSpy Locked(&Jobs, &TJobTracker::WindowLockChanged);
        THeldJob Move;
        THeldJob Delete;
        Jobs.Track(Move, TJobTracker::TScope::Window);
        Move.Start();
        Jobs.Track(Delete, TJobTracker::TScope::Menus);
        Delete.Start();
        QVERIFY(Jobs.Busy() && Jobs.WindowLocked());

        // The spy is made before Release is released, so the job cannot end before it listens.
        QSignalSpy MoveEnded(&Move, &TFileJob::Finished);
        Move.Release.release();
        QVERIFY(MoveEnded.wait(5000));
        QVERIFY(Jobs.Busy() && !Jobs.WindowLocked());

        QSignalSpy DeleteEnded(&Delete, &TFileJob::Finished);
        Delete.Release.release();
        QVERIFY(DeleteEnded.wait(5000));
        QVERIFY(!Jobs.Busy());
        QCOMPARE(Values(Busy), (QList<bool>{true, false}));
        QCOMPARE(Values(Locked), (QList<bool>{true, false}));

        // The tracker is idle for whoever hears of a job's end after tracking it.
        THeldJob Undo;
        // Starts true, so the check fails if the Finished handler never runs.
        bool BusyAtEnd = true;
        Jobs.Track(Undo, TJobTracker::TScope::Window);
        connect(&Undo, &TFileJob::Finished, this, [&] { BusyAtEnd = Jobs.Busy(); });
        QSignalSpy UndoEnded(&Undo, &TFileJob::Finished);
        Undo.Start();
        Undo.Release.release();
        QVERIFY(UndoEnded.wait(5000));
        QVERIFY(!BusyAtEnd);
    }
};

QTEST_GUILESS_MAIN(TestJobTracker)
#include "tst_TJobTracker.moc"
