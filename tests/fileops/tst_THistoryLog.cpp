/*
 * Tests THistoryLog in memory and the shared instance fed by AddToHistoryLog. The static
 * ComposeLine builds each line from a moment, a category, a success flag, the text and a locale,
 * so expected lines are built the same way. Add keeps an error text only for failures and caps the
 * rows, and AddToHistoryLog delivers entries later through the event loop, from the main thread
 * and from worker threads alike, unless FlushHistoryLog delivers them at once. init fixes the
 * clock and turns the log back on, because some tests switch it off.
 */
#include "common/TClock.h"
#include "common/TPreferences.h"
#include "fileops/THistoryLog.h"

#include <QThread>
#include <QtTest>

namespace {
// The clock is fixed to this moment, which the C locale stamps as "24/03/15-14:05:09".
const QDateTime Moment(QDate(2024, 3, 15), QTime(14, 5, 9));

// Builds an expected line with the C locale and the fixed moment.
QString Composed(const QString &Category, bool Success, const QString &Text)
{
    return THistoryLog::ComposeLine(Moment, Category, Success, Text, QLocale::c());
}
} // namespace

class TestHistoryLog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TClock::SetFixed(Moment);
        TPreferences::Current().MaintainLog = true;
    }

    void lineLayout_data()
    {
        QTest::addColumn<QString>("Category");
        QTest::addColumn<bool>("Success");
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Line");
        // A line holds the stamp, the category padded to eight characters, SUCCESS or FAIL padded
        // to seven, and the text, joined by colons.
        QTest::newRow("short category is padded to eight")
            << "MOVE" << true << "/photos/a.jpg to /sorted/a.jpg"
            << "24/03/15-14:05:09:MOVE    :SUCCESS:/photos/a.jpg to /sorted/a.jpg";
        QTest::newRow("eight characters get no padding")
            << "XFER ERR" << false << "x" << "24/03/15-14:05:09:XFER ERR:FAIL   :x";
        QTest::newRow("longer category is not cut")
            << "CATEGORY9" << true << "" << "24/03/15-14:05:09:CATEGORY9:SUCCESS:";
        // A newline, carriage return, tab, escape and line separator are each written as a
        // backslash sequence, so one entry always takes one line.
        QTest::newRow("line breaks and controls in names are escaped")
            << "RENAME" << true << QStringLiteral("/a\nb\r\tc\x1B\u2028d \\n")
            << QStringLiteral("24/03/15-14:05:09:RENAME  :SUCCESS:/a\\nb\\r\\tc\\x1B\\u2028d \\n");
    }

    void lineLayout()
    {
        QFETCH(QString, Category);
        QFETCH(bool, Success);
        QFETCH(QString, Text);
        QFETCH(QString, Line);
        QCOMPARE(Composed(Category, Success, Text), Line);
    }

    // The separators come from the locale: German uses dots in the date, Finnish also in the time,
    // and US English uses slashes and colons. The stamp is always the first 17 characters.
    void stampUsesTheLocaleSeparators_data()
    {
        QTest::addColumn<QLocale>("Locale");
        QTest::addColumn<QString>("Stamp");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "24.03.15-14:05:09";
        QTest::newRow("Finnish") << QLocale(QLocale::Finnish, QLocale::Finland) << "24.03.15-14.05.09";
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << "24/03/15-14:05:09";
    }

    void stampUsesTheLocaleSeparators()
    {
        QFETCH(QLocale, Locale);
        QFETCH(QString, Stamp);
        const QString Line = THistoryLog::ComposeLine(Moment, QStringLiteral("COPY"), true, QStringLiteral("t"), Locale);
        QCOMPARE(Line.left(17), Stamp);
    }

    // After MaxLines additions, one more gives 501 rows, with entry "0" still first. The next
    // addition drops the oldest row, so entry "1", the only failure, moves to index 0 and carries
    // its "reason 1" with it.
    void keepsAtMost500LinesBeforeAnAddition()
    {
        THistoryLog Log;
        for (int I = 0; I < THistoryLog::MaxLines; ++I)
            Log.Add(QString::number(I), QStringLiteral("COPY"), I != 1, QStringLiteral("reason %1").arg(I));
        Log.Add(QStringLiteral("500"), QStringLiteral("COPY"), true, QString());
        QCOMPARE(Log.rowCount(), 501);
        QVERIFY(Log.Lines().first().endsWith(QLatin1String(":0")));

        Log.Add(QStringLiteral("501"), QStringLiteral("COPY"), true, QString());
        QCOMPARE(Log.rowCount(), 501);
        QVERIFY(Log.Lines().first().endsWith(QLatin1String(":1")));
        QCOMPARE(Log.ErrorText(0), QStringLiteral("reason 1")); // the text went with its line
        QVERIFY(Log.Lines().last().endsWith(QLatin1String(":501")));
    }

    // A success drops its text, and a failure with an empty text keeps an empty one. ErrorTextRole
    // exposes the same text to views through the model index.
    void errorTextIsKeptForFailuresOnly()
    {
        THistoryLog Log;
        Log.Add(QStringLiteral("a"), QStringLiteral("MOVE"), true, QStringLiteral("ignored"));
        Log.Add(QStringLiteral("b"), QStringLiteral("MOVE"), false, QStringLiteral("No space left on device"));
        Log.Add(QStringLiteral("c"), QStringLiteral("ERROR"), false, QString());
        QCOMPARE(Log.ErrorText(0), QString());
        QCOMPARE(Log.index(1).data(THistoryLog::ErrorTextRole).toString(), QStringLiteral("No space left on device"));
        QCOMPARE(Log.Lines().at(2), Composed(QStringLiteral("ERROR"), false, QStringLiteral("c")));
        QCOMPARE(Log.ErrorText(2), QString());
    }

    // Nothing is added until events are processed, even from the main thread. The preference is
    // checked at the call: "first" is kept because the log was on, "dropped" is lost, and
    // "layout", passed true as its last argument, is kept although the log is off.
    void entriesArriveLaterInCallOrderAndFollowThePreference()
    {
        THistoryLog &Log = THistoryLog::Instance();
        const int Before = Log.rowCount();
        AddToHistoryLog(QStringLiteral("first"), QStringLiteral("MOVE"), true, false);
        TPreferences::Current().MaintainLog = false;
        AddToHistoryLog(QStringLiteral("dropped"), QStringLiteral("MOVE"), true, false);
        AddToHistoryLog(QStringLiteral("layout"), QStringLiteral("DEBUG"), false, true);
        QCOMPARE(Log.rowCount(), Before); // queued even from the main thread

        QCoreApplication::processEvents();
        const QStringList Added = Log.Lines().mid(Before);
        QCOMPARE(Added, QStringList({Composed(QStringLiteral("MOVE"), true, QStringLiteral("first")),
                                     Composed(QStringLiteral("DEBUG"), false, QStringLiteral("layout"))}));
    }

    // Three workers add 100 entries each. All 300 must arrive, and each thread's numbers must run
    // in order from 0; how the threads interleave is not checked.
    void entriesFromWorkerThreadsAllArriveInTheirThreadsOrder()
    {
        THistoryLog &Log = THistoryLog::Instance();
        const int Before = Log.rowCount();
        const int PerThread = 100;
        QList<QThread *> Workers;
        for (int T = 0; T < 3; ++T)
            Workers.append(QThread::create([T] {
                for (int I = 0; I < PerThread; ++I)
                    AddToHistoryLog(QStringLiteral("%1-%2").arg(T).arg(I), QStringLiteral("COPY"), true, false);
            }));
        for (QThread *Worker : Workers)
            Worker->start();
        for (QThread *Worker : Workers) {
            QVERIFY(Worker->wait(10000));
            delete Worker;
        }
        // QTRY_COMPARE keeps processing events until the count matches or its timeout passes.
        QTRY_COMPARE(Log.rowCount(), Before + 3 * PerThread); // gathered for a moment
        const QStringList Added = Log.Lines().mid(Before);
        for (int T = 0; T < 3; ++T) {
            int Previous = -1;
            for (const QString &Line : Added) {
                // The text after the last colon is "T-I", split into the thread number and the
                // entry number.
                const QStringList Tail = Line.section(QLatin1Char(':'), -1).split(QLatin1Char('-'));
                if (Tail.first().toInt() != T)
                    continue;
                QCOMPARE(Tail.last().toInt(), Previous + 1);
                Previous = Tail.last().toInt();
            }
        }
    }

    // With the log off, a worker's plain entry is dropped and only the entry marked true in its
    // last argument arrives.
    void workerEntriesAreDroppedWhileTheLogIsOff()
    {
        THistoryLog &Log = THistoryLog::Instance();
        const int Before = Log.rowCount();
        TPreferences::Current().MaintainLog = false;
        QThread *Worker = QThread::create([] {
            AddToHistoryLog(QStringLiteral("dropped"), QStringLiteral("COPY"), true, false);
            AddToHistoryLog(QStringLiteral("kept"), QStringLiteral("DEBUG"), false, true);
        });
        Worker->start();
        QVERIFY(Worker->wait(10000));
        delete Worker;
        QTRY_COMPARE(Log.rowCount(), Before + 1);
        QVERIFY(Log.Lines().last().endsWith(QLatin1String(":kept")));
    }

    // Each worker finishes, and FlushHistoryLog then adds its three entries at once, so the six
    // arrive in order. The wait that follows gives any later gathered delivery a chance to show,
    // and the count must stay at six.
    void aFlushAddsTheWorkersEntriesAtOnce()
    {
        THistoryLog &Log = THistoryLog::Instance();
        const int Before = Log.rowCount();
        // Back to back, so that the second stream is gathered rather than posted at once.
        for (const QString &Name : {QStringLiteral("a"), QStringLiteral("b")}) {
            QThread *Worker = QThread::create([Name] {
                for (int I = 0; I < 3; ++I)
                    AddToHistoryLog(Name + QString::number(I), QStringLiteral("MOVE"), true, false);
            });
            Worker->start();
            QVERIFY(Worker->wait(10000));
            delete Worker;
            FlushHistoryLog();
        }
        QStringList Tails;
        for (const QString &Line : Log.Lines().mid(Before))
            Tails.append(Line.section(QLatin1Char(':'), -1));
        QCOMPARE(Tails, QStringList({"a0", "a1", "a2", "b0", "b1", "b2"}));
        QTest::qWait(50); // the gathered flush that comes later adds nothing twice
        QCOMPARE(Log.rowCount(), Before + 6);
    }
};

QTEST_GUILESS_MAIN(TestHistoryLog)
#include "tst_THistoryLog.moc"
