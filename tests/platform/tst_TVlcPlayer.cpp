/*
 * Runs TVlcPlayer against a real libvlc with dummy outputs, on WAV files written into a temporary
 * folder. One library is created for the whole case and shared by a new player made before each
 * test and destroyed after it. Record connects the player's four state signals so their names land
 * in fEvents in the order they arrive. Tests then wait, with time limits, for the asynchronous
 * signals and check that order, the repeat mode, pausing, errors, and that nothing arrives late
 * after a stop or an item change.
 */
#include "platform/TMemoryFile.h"
#include "platform/TVlcLibrary.h"
#include "platform/TVlcPlayer.h"

#include "support/TWavFixture.h"

#include <QThread>
#include <QtTest>

// The player with the dummy outputs, on WAV files written here.
class TestTVlcPlayer : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole case, so tests reuse the same file names and each Wav call writes its
    // file anew.
    QTemporaryDir fDir;
    // Created once in initTestCase and handed to every player, so one libvlc instance serves all
    // tests.
    std::shared_ptr<TVlcLibrary> fLibrary;
    std::unique_ptr<TVlcPlayer> fPlayer;
    // Names of the state signals in arrival order, cleared in init so each test sees only its own
    // player's events.
    QStringList fEvents;

    // Writes a tone of DurationMs into the folder and returns what TWavFixture::Write returns,
    // which the tests hand to SetItem as the item path.
    QString Wav(const QString &Name, int DurationMs) { return TWavFixture::Write(fDir.filePath(Name), DurationMs); }

    // Gives an empty array when the file cannot be opened, which the memory-file test would then
    // fill with no sound.
    static QByteArray BytesOf(const QString &Path)
    {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }

    // Which is a parameterless signal; the lambda captures the label, and the player is destroyed
    // in cleanup, which ends these connections with it.
    void Record(const char *Signal, void (TVlcPlayer::*Which)())
    {
        connect(fPlayer.get(), Which, this, [this, Signal] { fEvents << QLatin1String(Signal); });
    }

private slots:
    // Fails the whole case at once if the library cannot start, since every test needs it.
    void initTestCase()
    {
        fLibrary = TVlcLibrary::Create(TVlcLibrary::DummyOutputArgs());
        QVERIFY2(fLibrary, "libvlc did not start with the dummy outputs");
    }

    void init()
    {
        fEvents.clear();
        // A fresh player per test keeps one test's item, repeat mode and queued events from
        // reaching the next.
        fPlayer = std::make_unique<TVlcPlayer>(fLibrary);
        Record("Opening", &TVlcPlayer::Opening);
        Record("Playing", &TVlcPlayer::Playing);
        Record("Stopped", &TVlcPlayer::Stopped);
        Record("EndReached", &TVlcPlayer::EndReached);
    }

    void cleanup() { fPlayer.reset(); }

    // Opening must come before Playing, time must tick, the 3000 ms length must be read, and a
    // stop must be the last event.
    void playsReportsTimeAndStops()
    {
        QSignalSpy Time(fPlayer.get(), &TVlcPlayer::TimeChanged);
        fPlayer->SetItem(Wav("tone.wav", 3000));
        fPlayer->Play();
        QVERIFY(fPlayer->IsPlay());
        QTRY_VERIFY_WITH_TIMEOUT(fEvents.contains(QLatin1String("Playing")), 5000);
        QVERIFY(fEvents.indexOf(QLatin1String("Opening")) < fEvents.indexOf(QLatin1String("Playing")));
        QTRY_VERIFY_WITH_TIMEOUT(!Time.isEmpty(), 5000);
        // The length is known only once the library has parsed the input, so it is polled until it
        // reads exactly 3000.
        QTRY_COMPARE_WITH_TIMEOUT(fPlayer->LengthMs(), qint64(3000), 5000);

        QVERIFY(fPlayer->Stop(5000));
        QVERIFY(!fPlayer->IsPlay());
        // The wait polls because Stopped may be delivered a little after Stop returns.
        QTRY_COMPARE(fEvents.last(), QStringLiteral("Stopped"));
    }

    void pausesAndResumes()
    {
        fPlayer->SetItem(Wav("tone.wav", 3000));
        fPlayer->Play();
        QTRY_VERIFY_WITH_TIMEOUT(fEvents.contains(QLatin1String("Playing")), 5000);
        QVERIFY(fPlayer->CanPause());
        fPlayer->Pause();
        QVERIFY(fPlayer->IsPause());
        // Created after Pause, because IsPause is already true but the Paused signal is still to
        // come and wait catches it.
        QSignalSpy Paused(fPlayer.get(), &TVlcPlayer::Paused);
        QVERIFY(Paused.wait(5000));
        fPlayer->Play();
        QVERIFY(fPlayer->IsPlay());
        QTRY_COMPARE_WITH_TIMEOUT(fEvents.last(), QStringLiteral("Playing"), 5000);
    }

    // A 300 ms file in repeat mode must end at least twice and keep playing, then stop after its
    // last loop once repeat is off.
    void endsOnceOrRepeats()
    {
        QSignalSpy End(fPlayer.get(), &TVlcPlayer::EndReached);
        fPlayer->SetItem(Wav("short.wav", 300));
        fPlayer->SetPlayModeRepeat(true);
        fPlayer->Play();
        // A loaded machine may see several loops between two looks.
        QTRY_VERIFY_WITH_TIMEOUT(End.count() >= 2, 10000);
        QVERIFY(fPlayer->IsPlay());

        fPlayer->SetPlayModeRepeat(false);
        QTRY_VERIFY_WITH_TIMEOUT(!fPlayer->IsPlay(), 10000);
        // Waiting 700 ms, over two lengths of the file, would show any extra loop as a further
        // end.
        const qsizetype Ends = End.count();
        QTest::qWait(700);
        QCOMPARE(End.count(), Ends);
        QVERIFY(!fPlayer->IsPlay());
        // An ended item plays again from the start.
        fPlayer->Play();
        QTRY_COMPARE_WITH_TIMEOUT(End.count(), Ends + 1, 10000);
    }

    // A 200 ms item ends while msleep blocks the event loop, so its end is still queued when the
    // second item replaces it and must never reach EndReached.
    void dropsLateEventsOfAReplacedItem()
    {
        QSignalSpy End(fPlayer.get(), &TVlcPlayer::EndReached);
        fPlayer->SetItem(Wav("first.wav", 200));
        fPlayer->Play();
        // The item ends while the owner's thread is busy, so its end waits in the queue.
        QThread::msleep(1500);
        fPlayer->SetItem(Wav("second.wav", 3000));
        fPlayer->Play();
        QTRY_VERIFY_WITH_TIMEOUT(fEvents.contains(QLatin1String("Playing")), 5000);
        // Gives the queued end of the first item time to be delivered, so a zero count means it
        // was dropped.
        QTest::qWait(300);
        QCOMPARE(End.count(), 0);
        QVERIFY(fPlayer->IsPlay());
    }

    void playsASoundHeldInMemory()
    {
        TMemoryFile Sound;
        // The bytes are copied into memory under the name short.wav and the file on disk is then
        // removed, so playback can only read the copy in memory.
        QVERIFY(Sound.Fill("short.wav", BytesOf(Wav("short.wav", 300))));
        QFile::remove(fDir.filePath(QStringLiteral("short.wav")));
        QSignalSpy Error(fPlayer.get(), &TVlcPlayer::EncounteredError);
        QSignalSpy End(fPlayer.get(), &TVlcPlayer::EndReached);
        fPlayer->SetItem(Sound.Path());
        fPlayer->Play();
        QVERIFY(End.wait(5000));
        QCOMPARE(Error.count(), 0);
        QVERIFY(fEvents.contains(QLatin1String("Playing")));
    }

    void reportsAFileItCannotOpen()
    {
        QSignalSpy Error(fPlayer.get(), &TVlcPlayer::EncounteredError);
        // The path is never written, so opening fails with EncounteredError and the player does
        // not stay in play.
        fPlayer->SetItem(fDir.filePath(QStringLiteral("missing.wav")));
        fPlayer->Play();
        QVERIFY(Error.wait(5000));
        QVERIFY(!fPlayer->IsPlay());
    }

    void stopsWhenNothingPlays()
    {
        // Stop with no item still succeeds within its time limit.
        QVERIFY(fPlayer->Stop(1000));
        fPlayer->Play(); // no item: nothing to start
        QVERIFY(!fPlayer->IsPlay());
        // An item never played needs no stop from the library, which would report one.
        fPlayer->SetItem(Wav("tone.wav", 3000));
        QVERIFY(fPlayer->Stop(1000));
        QTest::qWait(300);
        // After 300 ms no Stopped has been recorded, so the stop of an unplayed item made no call
        // that reports one.
        QVERIFY(!fEvents.contains(QLatin1String("Stopped")));
    }

    // The library reports no state until its input thread runs, so a stop right
    // after play must still reach it.
    void stopsRightAfterPlay()
    {
        QSignalSpy Time(fPlayer.get(), &TVlcPlayer::TimeChanged);
        fPlayer->SetItem(Wav("tone.wav", 3000));
        fPlayer->Play();
        QVERIFY(fPlayer->Stop(5000));
        QVERIFY(!fPlayer->IsPlay());
        // value gives an empty string while fEvents is still empty, so the retry can poll before
        // any event has come in.
        QTRY_COMPARE(fEvents.value(fEvents.size() - 1), QStringLiteral("Stopped"));
        // Events and time ticks together; after a stop neither may grow in the next 700 ms.
        const qsizetype Seen = fEvents.size() + Time.count();
        QTest::qWait(700);
        QCOMPARE(fEvents.size() + Time.count(), Seen);
    }
};

QTEST_GUILESS_MAIN(TestTVlcPlayer)
#include "tst_TVlcPlayer.moc"
