/*
 * Checks TPreviewHandOff, which takes each selection through SetFileList as a name, a folder flag
 * and a row, and hands it on through the Dispatch signal as name, row and folder flag. A selection
 * after a pause goes out at once. A fast run of selections goes out at most once per Interval and
 * ends with the last one. Rested fires once the selection has stayed still for RestMs. Hold stops
 * hand-offs until Release, and the queue keeps the last four requests for GetFileList to take
 * oldest first.
 */
#include "preview/TPreviewHandOff.h"

#include <QtTest>

class TestTPreviewHandOff : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new object for each test means no queue, timer or hold carries over, and Release lets
        // hand-offs run from the start.
        fHandOff = std::make_unique<TPreviewHandOff>();
        fHandOff->Release();
    }

    void aSelectionAfterAPauseIsHandedOnAtOnce()
    {
        QSignalSpy Dispatched(fHandOff.get(), &TPreviewHandOff::Dispatch);
        QElapsedTimer Clock;
        Clock.start();
        fHandOff->SetFileList(QStringLiteral("/a/one.jpg"), false, 3);
        QVERIFY(Dispatched.wait(1000));
        // The bound is half an interval, so the first hand-off cannot have waited for a timer
        // tick.
        QVERIFY2(Clock.elapsed() < TPreviewHandOff::Interval / 2, "a single click must not wait for a poll");
        QCOMPARE(Dispatched.first(), (QVariantList{QStringLiteral("/a/one.jpg"), 3, false}));
    }

    void aBurstIsHandedOnWhereItRests()
    {
        QSignalSpy Dispatched(fHandOff.get(), &TPreviewHandOff::Dispatch);
        fHandOff->SetFileList(QStringLiteral("/a/0"), false, 0);
        QVERIFY(Dispatched.wait(1000));
        // Rows passed one after another, faster than the interval.
        QElapsedTimer Burst;
        Burst.start();
        for (int Row = 1; Row <= 12; ++Row) {
            fHandOff->SetFileList(QStringLiteral("/a/%1").arg(Row), Row == 12, Row);
            QTest::qWait(20);
        }
        const qint64 Elapsed = Burst.elapsed();
        // The last hand-off must be the row the burst ended on, with its folder flag.
        QTRY_COMPARE_WITH_TIMEOUT(Dispatched.last(), (QVariantList{QStringLiteral("/a/12"), 12, true}), 2000);
        // Waiting one more interval shows that nothing follows the last row.
        QTest::qWait(TPreviewHandOff::Interval + 100);
        // One hand-off per interval at most, however fast the rows went by.
        QVERIFY2(Dispatched.size() <= 2 + Elapsed / TPreviewHandOff::Interval, qPrintable(QString::number(Dispatched.size())));
        QCOMPARE(Dispatched.last(), (QVariantList{QStringLiteral("/a/12"), 12, true}));
    }

    void theSelectionMovesUntilItRests()
    {
        QSignalSpy Rested(fHandOff.get(), &TPreviewHandOff::Rested);
        fHandOff->SetFileList(QStringLiteral("/a/0"), false, 0);
        QVERIFY2(!fHandOff->Moving(), "a first step is a step that rests");
        for (int Row = 1; Row <= 5; ++Row) {
            // Steps a quarter of RestMs apart never leave the selection still long enough to rest.
            QTest::qWait(TPreviewHandOff::RestMs / 4);
            fHandOff->SetFileList(QStringLiteral("/a/%1").arg(Row), false, Row);
            QVERIFY(fHandOff->Moving());
        }
        QVERIFY(Rested.wait(1000));
        QVERIFY(!fHandOff->Moving());
        // Waiting another RestMs shows that Rested fires once per rest, not repeatedly.
        QTest::qWait(TPreviewHandOff::RestMs);
        QCOMPARE(Rested.size(), 1);
        // The next step after the rest is a single step again.
        fHandOff->SetFileList(QStringLiteral("/a/6"), false, 6);
        QVERIFY(!fHandOff->Moving());
        QTest::qWait(TPreviewHandOff::RestMs + 50);
        QCOMPARE(Rested.size(), 1);
    }

    void theQueueKeepsFourEntries()
    {
        QSignalSpy Dispatched(fHandOff.get(), &TPreviewHandOff::Dispatch);
        // Six requests go into a queue of four, so rows 0 and 1 are dropped, and even rows are
        // folders.
        for (int Row = 0; Row < 6; ++Row)
            fHandOff->SetFileList(QStringLiteral("/x=y/%1").arg(Row), Row % 2 == 0, Row);
        QCOMPARE(fHandOff->GetFileListCount(), 4);
        QString Name;
        bool IsFolder = true;
        QCOMPARE(fHandOff->GetFileList(Name, IsFolder), 2);
        QCOMPARE(Name, QStringLiteral("/x=y/2")); // split at the first "=" only
        QVERIFY(IsFolder);
        QCOMPARE(fHandOff->GetFileList(Name, IsFolder), 3);
        QVERIFY(!IsFolder);
        fHandOff->ClearFileList();
        QCOMPARE(fHandOff->GetFileList(Name, IsFolder), -1);
        QVERIFY(Name.isEmpty());
        // Nothing is handed on after the clear, so none of the six requests went out during
        // SetFileList itself.
        QTest::qWait(50);
        QCOMPARE(Dispatched.size(), 0);
    }

    void negativeRowsAndHeldRequestsAreDropped()
    {
        QSignalSpy Dispatched(fHandOff.get(), &TPreviewHandOff::Dispatch);
        // A negative row is dropped without a hand-off.
        fHandOff->SetFileList(QStringLiteral("/a/gone"), false, -1);
        QTest::qWait(50);
        QCOMPARE(Dispatched.size(), 0);

        fHandOff->SetFileList(QStringLiteral("/a/queued"), false, 1);
        fHandOff->Hold(); // a folder change starts before the request was handed on
        fHandOff->SetFileList(QStringLiteral("/a/while listing"), false, 2);
        // Waiting past one interval shows that neither the request queued before Hold nor the one
        // made during it goes out.
        QTest::qWait(TPreviewHandOff::Interval + 50);
        QCOMPARE(Dispatched.size(), 0);

        fHandOff->Release();
        fHandOff->SetFileList(QStringLiteral("/b/first"), false, 0);
        QVERIFY(Dispatched.wait(1000));
        // After Release the first hand-off is the new request, so the held ones were dropped, not
        // kept for later.
        QCOMPARE(Dispatched.first().first().toString(), QStringLiteral("/b/first"));
    }

private:
    std::unique_ptr<TPreviewHandOff> fHandOff;
};

QTEST_GUILESS_MAIN(TestTPreviewHandOff)
#include "tst_TPreviewHandOff.moc"
