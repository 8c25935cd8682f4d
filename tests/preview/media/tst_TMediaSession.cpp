/*
 * Drives TMediaSession over a real TVlcPlayer with dummy outputs and a fake shell that reports
 * startup finished, the media panel showing and a settable current item. Each test gets a new
 * session owning a new player, and the session's Warning texts and KeepAwakeChanged values are
 * collected in order. The tests cover playing and its caption, play/pause, skip back, the warm-up
 * before the first track, open failures, mute and volume, and a session with no player.
 */
#include "platform/TVlcLibrary.h"
#include "platform/TVlcPlayer.h"
#include "preview/media/TMediaSession.h"

#include "support/TWavFixture.h"

#include <QtTest>

namespace {

// A shell whose file list's current row is ItemPath, with the media panel showing.
struct TFakeShell final : TMediaSession::TShell
{
    // Empty unless a test sets it; the first test points it at the file it starts.
    QString ItemPath;

    bool StartupFinished() const override { return true; }
    QString CurrentItemPath() const override { return ItemPath; }
    bool MediaPanelShowing() const override { return true; }
};

} // namespace

// The session over a real player with the dummy outputs.
class TestTMediaSession : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fDir;
    TFakeShell fShell;
    std::shared_ptr<TVlcLibrary> fLibrary;
    // Owns the player passed in at init, so reset in cleanup destroys both.
    std::unique_ptr<TMediaSession> fSession;
    QStringList fMessages;
    // Every KeepAwakeChanged value in order, so a test can see it turned on and then off.
    QList<bool> fAwake;

    QString Wav(const QString &Name, int DurationMs) { return TWavFixture::Write(fDir.filePath(Name), DurationMs); }

private slots:
    void initTestCase()
    {
        fLibrary = TVlcLibrary::Create(TVlcLibrary::DummyOutputArgs());
        QVERIFY(fLibrary);
    }

    void init()
    {
        fMessages.clear();
        fAwake.clear();
        fSession = std::make_unique<TMediaSession>(fShell, std::make_unique<TVlcPlayer>(fLibrary));
        connect(fSession.get(), &TMediaSession::Warning, this, [this](const QString &Text) { fMessages << Text; });
        connect(fSession.get(), &TMediaSession::KeepAwakeChanged, this, [this](bool On) { fAwake << On; });
    }

    void cleanup() { fSession.reset(); }

    void playsShowsTheTimeAndStops()
    {
        const QString Path = Wav("tone.wav", 3000);
        fShell.ItemPath = Path;
        QSignalSpy Caption(fSession.get(), &TMediaSession::TimeCaption);
        QSignalSpy Started(fSession.get(), &TMediaSession::Started);
        fSession->Start(Path, mkAudio);
        QTRY_COMPARE(Started.count(), 1);
        // The second argument carries the tags; an untagged WAV falls back to its file name as
        // title.
        QCOMPARE(Started.at(0).at(1).value<TAudioTags>().Title, QStringLiteral("tone.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(!Caption.isEmpty(), 5000);
        // Within the first ten seconds the caption reads the path, then the elapsed time, then "
        // of 00:00:03" for the 3000 ms file.
        QVERIFY(Caption.last().at(0).toString().startsWith(Path + QStringLiteral(" - 00:00:0")));
        QVERIFY(Caption.last().at(0).toString().endsWith(QStringLiteral(" of 00:00:03")));
        QCOMPARE(fSession->PlaybackStatus(), QStringLiteral("Playing"));
        QVERIFY(fAwake.contains(true));

        QVERIFY(fSession->StopPlaybackAndWait());
        QVERIFY(!fSession->PlayingOrPaused());
        QCOMPARE(fAwake.last(), false);
        QVERIFY(fMessages.isEmpty());
    }

    void playPauseToggles()
    {
        QSignalSpy Playing(fSession.get(), &TMediaSession::PlayingChanged);
        fSession->Start(Wav("tone.wav", 3000), mkAudio);
        // Waits for both the player and the PlayingChanged signal, so PlayPause acts on an item
        // that is playing.
        QTRY_VERIFY_WITH_TIMEOUT(fSession->Player()->IsPlay() && Playing.count() > 0, 5000);
        fSession->PlayPause();
        // Read without waiting, so PlayingChanged is emitted during PlayPause itself.
        QCOMPARE(Playing.last().at(0).toBool(), false);
        QVERIFY(fSession->Player()->IsPause());
        fSession->PlayPause();
        QCOMPARE(Playing.last().at(0).toBool(), true);
        QVERIFY(fSession->Player()->IsPlay());
    }

    void skipBackRestartsOnlyAfterTheFirstMoments()
    {
        QSignalSpy Wanted(fSession.get(), &TMediaSession::NextTrackWanted);
        fSession->Start(Wav("tone.wav", 4000), mkAudio);
        // Right after Start the position is below the restart threshold, so the session asks for
        // the previous track (false) rather than restarting.
        fSession->SkipBackward();
        QCOMPARE(Wanted.count(), 1);
        QCOMPARE(Wanted.at(0).at(0).toBool(), false);
        QCOMPARE(Wanted.at(0).at(1).value<TTrackReason>(), trSkipButton);

        QTRY_VERIFY_WITH_TIMEOUT(fSession->PositionMs() >= 2000, 5000);
        // At 2000 ms or more a skip back restarts in place: no new request, and the position falls
        // back below 1500.
        fSession->SkipBackward();
        QCOMPARE(Wanted.count(), 1);
        QTRY_VERIFY(fSession->PositionMs() < 1500);
    }

    void endOfTrackAsksForTheNextOneAfterTheWarmUp()
    {
        QSignalSpy Wanted(fSession.get(), &TMediaSession::NextTrackWanted);
        QVERIFY(fSession->FirstPlayback());
        // The warm-up plays a 200 ms file to its end without asking for a next track, then clears
        // FirstPlayback.
        fSession->WarmUp(Wav("warm.wav", 200));
        QTRY_VERIFY_WITH_TIMEOUT(!fSession->FirstPlayback(), 5000);
        QVERIFY(Wanted.isEmpty());

        fSession->Start(Wav("short.wav", 300), mkAudio);
        // After the warm-up, the end of a real track asks to move forward with trEndReached.
        QTRY_COMPARE_WITH_TIMEOUT(Wanted.count(), 1, 5000);
        QCOMPARE(Wanted.at(0).at(0).toBool(), true);
        QCOMPARE(Wanted.at(0).at(1).value<TTrackReason>(), trEndReached);
    }

    void aFailedWarmUpClearsTheFirstPlayback()
    {
        // Opening fails here, yet FirstPlayback must still clear, or the first real track would be
        // treated as a warm-up.
        fSession->WarmUp(fDir.filePath(QStringLiteral("missing.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(!fSession->FirstPlayback(), 5000);
    }

    void reportsAFileThatCannotBeOpened()
    {
        QSignalSpy Failed(fSession.get(), &TMediaSession::OpenFailed);
        const QString Missing = fDir.filePath(QStringLiteral("gone.wav"));
        fSession->Start(Missing, mkAudio);
        QVERIFY(Failed.wait(5000));
        QCOMPARE(Failed.at(0).at(0).toString(), Missing);
    }

    void muteReturnsToTheLevelBefore()
    {
        QSignalSpy Bar(fSession.get(), &TMediaSession::VolumeBarMoved);
        fSession->Start(Wav("tone.wav", 3000), mkAudio);
        QTRY_VERIFY_WITH_TIMEOUT(fSession->Player()->IsPlay(), 5000);
        // With true the level also becomes the saved level that new files start with, as the end
        // of this test shows.
        fSession->VolumeBarChanged(140, true);
        QCOMPARE(fSession->PlayerVolume(), 140);
        fSession->MuteAudio(true);
        // Muting moves the bar to 1 and the player to 1, and remembers 140 to return to.
        QCOMPARE(Bar.last().at(0).toInt(), 1);
        QCOMPARE(fSession->PlayerVolume(), 1);
        // The bar moving while muted (its own change signal) does not reach the player.
        fSession->VolumeBarChanged(1, false);
        QCOMPARE(fSession->PlayerVolume(), 1);
        fSession->MuteAudio(false);
        QCOMPARE(Bar.last().at(0).toInt(), 140);
        QCOMPARE(fSession->PlayerVolume(), 140);

        // A level set with the keyboard reaches the player but is not what new files start with.
        fSession->VolumeBarChanged(60, false);
        QCOMPARE(fSession->PlayerVolume(), 60);
        QCOMPARE(fSession->SavedVolume(), 140);
        fSession->Start(Wav("next.wav", 3000), mkAudio);
        QCOMPARE(fSession->VolumeBar(), 140);
    }

    void withoutAPlayerNothingHappens()
    {
        // Built without a player, so Start and PlayPause do nothing, no PlayingChanged is emitted,
        // and stopping still reports success.
        TMediaSession Session(fShell);
        QSignalSpy Playing(&Session, &TMediaSession::PlayingChanged);
        Session.Start(Wav("tone.wav", 500), mkAudio);
        Session.PlayPause();
        QVERIFY(Session.StopPlaybackAndWait());
        QVERIFY(Playing.isEmpty());
        QVERIFY(!Session.PlayingOrPaused());
    }
};

QTEST_GUILESS_MAIN(TestTMediaSession)
#include "tst_TMediaSession.moc"
