/*
 * Tests TVolumeCheck against a scripted player. After Expect sets a target, each PlayerReported
 * call or timer tick reads the player's level, and the check applies the target again until the
 * player reports it. A -1 report applies nothing and leaves the check pending, while 0 or 1 makes
 * it reapply. One test drives the check only by its own ticks and confirms it stops after MaxTicks
 * reads. Another checks that a target of 1, or a Cancel, leads to no reads and no applies.
 */
#include "preview/media/TVolumeCheck.h"

#include <QtTest>

namespace {

// A player that reports the given levels one after another, the last one from
// then on, and notes every level it is given.
struct TScriptedLevel final : TVolumeCheck::TLevel
{
    // Scripted levels, handed out in order; once Read passes the end, the last entry is repeated.
    QList<int> Reports;
    // Mutable because ReportedLevel is const yet must advance. The tests also reset it and compare
    // it as the number of reads made.
    mutable int Read = 0;
    QList<int> Applied;

    // qMin clamps the index to the last entry. For example, with Reports {-1, 1, 150}, reads 0, 1,
    // 2 and 3 return -1, 1, 150 and 150.
    int ReportedLevel() const override { return Reports[qMin(Read++, int(Reports.size()) - 1)]; }
    // Records each level the check pushes to the player, in order, so the tests can count
    // re-applications.
    void ApplyLevel(int Level) override { Applied << Level; }
};

} // namespace

class TestTVolumeCheck : public QObject
{
    Q_OBJECT

private slots:
    void givesTheLevelAgainUntilThePlayerReportsIt_data()
    {
        QTest::addColumn<QList<int>>("Reports");
        QTest::addColumn<int>("Applied");
        QTest::addColumn<bool>("Pending"); // after as many player reports as there are scripted

        QTest::newRow("took it at once") << QList<int>{150} << 0 << false;
        QTest::newRow("still muted, then took it") << QList<int>{1, 150} << 1 << false;
        QTest::newRow("reports late, then muted, then took it") << QList<int>{-1, -1, 1, 150} << 1 << false;
        // Trace: -1 applies nothing, 0 applies 150, 1 applies 150, and 150 ends the check, giving
        // two applies.
        QTest::newRow("reports late, still muted twice") << QList<int>{-1, 0, 1, 150} << 2 << false;
        // Only -1 is ever read, so nothing is applied and the check is still pending after three
        // reports.
        QTest::newRow("cannot tell yet") << QList<int>{-1, -1, -1} << 0 << true;
    }

    void givesTheLevelAgainUntilThePlayerReportsIt()
    {
        QFETCH(QList<int>, Reports);
        QFETCH(int, Applied);
        QFETCH(bool, Pending);
        TScriptedLevel Player;
        Player.Reports = Reports;
        TVolumeCheck Check(Player);
        Check.Expect(150);
        for (int I = 0; I < Reports.size(); ++I)
            Check.PlayerReported();
        // QList(count, value) builds Applied copies of 150, so every re-application must be the
        // target itself and never another level.
        QCOMPARE(Player.Applied, QList<int>(Applied, 150));
        QCOMPARE(Check.Pending(), Pending);
    }

    void ticksOnWithoutReportsAndEndsInBoundedTime()
    {
        TScriptedLevel Player;
        // No PlayerReported calls are made here, so every read comes from the check's own ticks
        // while QTRY runs the event loop. -1 applies nothing, the three 1s apply 120 three times,
        // and 120 ends it.
        Player.Reports = {-1, 1, 1, 1, 120};
        TVolumeCheck Check(Player);
        Check.Expect(120);
        QTRY_VERIFY(!Check.Pending());
        QCOMPARE(Player.Applied, QList<int>(3, 120));

        // A player that never tells stops being asked.
        Player.Reports = {-1};
        // Restarts the read count for the second Expect. Reports {-1} now answers -1 forever.
        Player.Read = 0;
        Check.Expect(120);
        // Three times the full tick budget leaves slack for late timers, so the wait only fails if
        // ticking never stops.
        QTRY_VERIFY_WITH_TIMEOUT(!Check.Pending(), TVolumeCheck::TickMs * TVolumeCheck::MaxTicks * 3);
        // The check gives up after exactly MaxTicks unanswered reads.
        QCOMPARE(Player.Read, TVolumeCheck::MaxTicks);
    }

    void aMutedLevelOrACancelNeedsNoCheck()
    {
        TScriptedLevel Player;
        Player.Reports = {1};
        TVolumeCheck Check(Player);
        // A target of 1 ends pending at once, and never reads the player: Read is still 0 at the
        // end.
        Check.Expect(1);
        QVERIFY(!Check.Pending());
        Check.Expect(90);
        // Cancel must drop the pending 90, so neither the PlayerReported below nor any tick reads
        // or applies.
        Check.Cancel();
        Check.PlayerReported();
        // Waiting three ticks gives any leftover timer a chance to fire before the counters are
        // checked.
        QTest::qWait(3 * TVolumeCheck::TickMs);
        QCOMPARE(Player.Read, 0);
        QVERIFY(Player.Applied.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTVolumeCheck)
#include "tst_TVolumeCheck.moc"
