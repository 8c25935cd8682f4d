/*
 * Checks the pure rules of the media preview without a player. It covers MoveToPrevNextTrack
 * choosing the row to move to, or -1, from a folder written as a string of letters. It also covers
 * when a skip back restarts the track, how media key codes and Qt keys become actions, and how
 * TMediaPosition formats times and maps positions onto the bar.
 */
#include "preview/media/MoveToPrevNextTrack.h"
#include "preview/media/TMediaKeyCommand.h"
#include "preview/media/TMediaPosition.h"

#include <QtTest>

// Registers the two structs so QTest data columns can carry them.
Q_DECLARE_METATYPE(TTrackQuery)
Q_DECLARE_METATYPE(TMediaKeyContext)

namespace {
// A folder written as letters: a audio, v video, d folder, o anything else.
QVector<TTrackRowKind> Folder(const char *Rows)
{
    QVector<TTrackRowKind> Kinds;
    for (const char *Row = Rows; *Row; ++Row)
        Kinds << (*Row == 'a' ? trAudio : *Row == 'v' ? trVideo : *Row == 'd' ? trFolder : trOther);
    return Kinds;
}

// Repeat keeps its TTrackQuery default here; only EndOf sets it.
TTrackQuery Skip(const char *Rows, int Selected, bool Forward, TTrackReason Reason, bool AppActive,
                 TAlbumMode Mode = amNone, TMediaKind Current = mkAudio)
{
    TTrackQuery Query;
    Query.Rows = Folder(Rows);
    Query.Selected = Selected;
    Query.Forward = Forward;
    Query.Reason = Reason;
    Query.AppActive = AppActive;
    Query.Mode = Mode;
    Query.Current = Current;
    return Query;
}

TTrackQuery EndOf(const char *Rows, int Selected, TAlbumMode Mode, TMediaKind Current, bool Repeat = false)
{
    // The end of a track always moves forward and is never treated as coming from inside the
    // program.
    TTrackQuery Query = Skip(Rows, Selected, true, trEndReached, false, Mode, Current);
    Query.Repeat = Repeat;
    return Query;
}

} // namespace

class TestMoveToPrevNextTrack : public QObject
{
    Q_OBJECT

private slots:
    // Expected is the row chosen, or -1 when the selection does not move.
    void choosesRow_data()
    {
        QTest::addColumn<TTrackQuery>("Query");
        QTest::addColumn<int>("Expected");

        // The album-mode table at the end of a track.
        QTest::newRow("none: the track stops") << EndOf("aaa", 0, amNone, mkAudio) << -1;
        QTest::newRow("none, repeat: still no move") << EndOf("aaa", 0, amNone, mkAudio, true) << -1;
        // From row 0 in "aoaa", row 1 is not audio, so row 2 is chosen.
        QTest::newRow("audio: next audio, skipping a picture") << EndOf("aoaa", 0, amAudio, mkAudio) << 2;
        QTest::newRow("audio: skips folders and video") << EndOf("adva", 0, amAudio, mkAudio) << 3;
        QTest::newRow("audio: the last one stops") << EndOf("aaoa", 3, amAudio, mkAudio) << -1;
        // In "oaaa" the last row wraps past the other file at row 0 to row 1.
        QTest::newRow("audio, repeat: the last wraps to the first") << EndOf("oaaa", 3, amAudio, mkAudio, true) << 1;
        // The mode must cover the kind that just ended, so audio mode does not advance after a
        // video.
        QTest::newRow("audio: a video that ends stops") << EndOf("vvaa", 0, amAudio, mkVideo) << -1;
        QTest::newRow("video: next video") << EndOf("vaav", 0, amVideo, mkVideo) << 3;
        QTest::newRow("video: the last one stops") << EndOf("vav", 2, amVideo, mkVideo) << -1;
        QTest::newRow("video, repeat: wraps") << EndOf("vav", 2, amVideo, mkVideo, true) << 0;
        QTest::newRow("video: an audio file that ends stops") << EndOf("avv", 0, amVideo, mkAudio) << -1;
        QTest::newRow("both: any media") << EndOf("aov", 0, amBoth, mkAudio) << 2;
        QTest::newRow("both: the last one stops") << EndOf("ava", 2, amBoth, mkAudio) << -1;
        QTest::newRow("both, repeat: wraps") << EndOf("ava", 2, amBoth, mkVideo, true) << 0;

        // Edge cases of the end of a track.
        QTest::newRow("one audio among other files never advances")
            << EndOf("oaodv", 1, amAudio, mkAudio, true) << -1;
        QTest::newRow("one audio never advances in mode both") << EndOf("oao", 1, amBoth, mkAudio, true) << -1;
        QTest::newRow("no media dispatched") << EndOf("aaa", 0, amBoth, mkNoMedia) << -1;
        QTest::newRow("no selection") << EndOf("aaa", -1, amAudio, mkAudio) << -1;
        QTest::newRow("a single row") << EndOf("a", 0, amAudio, mkAudio) << -1;

        // Skips and media keys.
        QTest::newRow("skip inside the program takes a document")
            << Skip("aoa", 0, true, trSkipButton, true) << 1;
        QTest::newRow("skip inside the program takes a folder") << Skip("ada", 0, true, trSkipButton, true) << 1;
        QTest::newRow("skip forward at the last row wraps") << Skip("aoa", 2, true, trSkipButton, true) << 0;
        // Backward from row 0 in "aoo" wraps to row 2, the last row.
        QTest::newRow("skip back at the first row wraps") << Skip("aoo", 0, false, trSkipButton, true) << 2;
        QTest::newRow("media key inside the program takes the neighbour")
            << Skip("aoa", 0, true, trMediaKey, true) << 1;
        QTest::newRow("media key from outside takes the next playable row")
            << Skip("aoda", 0, true, trMediaKey, false, amAudio) << 3;
        QTest::newRow("media key from outside skips what the mode leaves out")
            << Skip("avoa", 0, true, trMediaKey, false, amAudio) << 3;
        QTest::newRow("media key from outside, mode none: the kind that played")
            << Skip("avoa", 0, true, trMediaKey, false, amNone, mkAudio) << 3;
        QTest::newRow("media key from outside, backwards with wrap")
            << Skip("aoov", 0, false, trMediaKey, false, amBoth, mkAudio) << 3;
        QTest::newRow("skip button outside: the kind that played")
            << Skip("vava", 1, true, trSkipButton, false, amBoth, mkAudio) << 3;
        // From row 0 the pass finds only the selected row itself, so nothing is chosen.
        QTest::newRow("a full pass without a playable row") << Skip("aoo", 0, true, trMediaKey, false, amAudio) << -1;
    }
    void choosesRow()
    {
        QFETCH(TTrackQuery, Query);
        QFETCH(int, Expected);
        QCOMPARE(MoveToPrevNextTrack(Query), Expected);
    }

    // By these cases a restart needs more than 1500 ms played; with false as the first argument
    // even 10 s gives none.
    void skipBackRestartsAfterOneAndAHalfSeconds()
    {
        QVERIFY(!SkipBackRestarts(true, 1400));
        QVERIFY(!SkipBackRestarts(true, 1500));
        QVERIFY(SkipBackRestarts(true, 2000));
        QVERIFY(!SkipBackRestarts(false, 10000));
    }

    void interceptsMediaKeys_data()
    {
        QTest::addColumn<int>("Code");
        QTest::addColumn<TMediaKeyContext>("Context");
        QTest::addColumn<int>("Expected");
        // Playing is the base context, 10 s into the track with one row selected; each variant
        // below changes one field.
        const TMediaKeyContext Playing{true, true, 10000, true, 1, true};
        TMediaKeyContext Early = Playing;
        Early.PositionMs = 1200;
        TMediaKeyContext Picker = Playing;
        Picker.Browsing = false;
        TMediaKeyContext Image = Playing;
        Image.SelectedIsMedia = false;
        TMediaKeyContext Two = Playing;
        Two.SelectedCount = 2;
        TMediaKeyContext NoPlayer = Playing;
        NoPlayer.MediaAvailable = false;
        // The next key still acts in the picker, where play/pause does nothing.
        QTest::newRow("next") << int(mkcNextTrack) << Picker << int(mkaNextTrack);
        QTest::newRow("previous 10 s in restarts") << int(mkcPreviousTrack) << Playing << int(mkaRestartTrack);
        // 1.2 s is below the restart threshold checked above, so previous moves back instead.
        QTest::newRow("previous 1.2 s in goes back") << int(mkcPreviousTrack) << Early << int(mkaPreviousTrack);
        // Without a player the position cannot restart anything, so previous always moves back.
        QTest::newRow("previous without a player goes back")
            << int(mkcPreviousTrack) << NoPlayer << int(mkaPreviousTrack);
        QTest::newRow("play/pause on audio toggles") << int(mkcPlayPause) << Playing << int(mkaTogglePlayPause);
        QTest::newRow("play/pause in the picker") << int(mkcPlayPause) << Picker << int(mkaNothing);
        QTest::newRow("play/pause on an image") << int(mkcPlayPause) << Image << int(mkaNothing);
        QTest::newRow("play/pause with two selected") << int(mkcPlayPause) << Two << int(mkaNothing);
        // A code outside the handled ones gives no action.
        QTest::newRow("stop key is not ours") << 0xB2 << Playing << int(mkaNothing);
    }
    void interceptsMediaKeys()
    {
        QFETCH(int, Code);
        QFETCH(TMediaKeyContext, Context);
        QFETCH(int, Expected);
        QCOMPARE(int(InterceptMediaKey(Code, Context)), Expected);
    }

    void qtMediaKeysBecomeKeyCodes()
    {
        QCOMPARE(MediaKeyCodeOfQtKey(Qt::Key_MediaNext), int(mkcNextTrack));
        QCOMPARE(MediaKeyCodeOfQtKey(Qt::Key_MediaPrevious), int(mkcPreviousTrack));
        for (int Key : {Qt::Key_MediaPlay, Qt::Key_MediaPause, Qt::Key_MediaTogglePlayPause})
            QCOMPARE(MediaKeyCodeOfQtKey(Key), int(mkcPlayPause));
        // The stop key maps to 0, the same code that InterceptMediaKey leaves alone.
        QCOMPARE(MediaKeyCodeOfQtKey(Qt::Key_MediaStop), 0);
    }

    void captionAndPositionBar()
    {
        // 184999 ms shows as 00:03:04, so spare milliseconds are dropped rather than rounded up.
        QCOMPARE(TMediaPosition::Caption(QStringLiteral("/m/a.wav"), 62000, 184999),
                 QStringLiteral("/m/a.wav - 00:01:02 of 00:03:04"));
        QCOMPARE(TMediaPosition::FormatTime(3600000 * 11 + 5000), QStringLiteral("11:00:05"));
        // BarPosition scales position over length into the range 1 to 100; 0 gives the minimum,
        // past the end is clamped to 100, and a zero length gives the minimum.
        QCOMPARE(TMediaPosition::BarPosition(50000, 100000, 1, 100), 50);
        QCOMPARE(TMediaPosition::BarPosition(0, 100000, 1, 100), 1);
        QCOMPARE(TMediaPosition::BarPosition(120000, 100000, 1, 100), 100);
        QCOMPARE(TMediaPosition::BarPosition(5000, 0, 1, 100), 1);
        // SeekMs is the reverse mapping: 25 of 100 on a 200000 ms track is 50000 ms.
        QCOMPARE(TMediaPosition::SeekMs(200000, 25, 100), qint64(50000));
    }
};

QTEST_GUILESS_MAIN(TestMoveToPrevNextTrack)
#include "tst_MoveToPrevNextTrack.moc"
