/*
 * Table tests for the window caption that TFormCaption builds from the second-instance flag, the
 * start-up flag, the album mode and the status. Also tests the mode line and the per-list repeat
 * flags of TMediaModes.
 */
#include "app/TFormCaption.h"
#include "preview/TMediaModes.h"

#include <QtTest>

class TestFormCaption : public QObject
{
    Q_OBJECT

private slots:
    void caption_data()
    {
        QTest::addColumn<bool>("Second");
        QTest::addColumn<bool>("Started");
        QTest::addColumn<int>("AlbumMode");
        QTest::addColumn<QString>("Status");
        QTest::addColumn<QString>("Expected");
        // Album mode 3 adds no tag. 0, 1 and 2 read Audio, Video and Both; any other value, such
        // as 7, adds nothing.
        QTest::newRow("plain") << false << true << 3 << "" << "Tidymoor";
        // Before start-up the album tag is left out even for mode 2, but the second-instance
        // marker and the status remain.
        QTest::newRow("second before start-up") << true << false << 2 << "x" << "Tidymoor (2ND INSTANCE) - x";
        // The status is trimmed before " - " is added, so "  song.mp3 " becomes "song.mp3".
        QTest::newRow("second, album, status")
            << true << true << 2 << "  song.mp3 " << "Tidymoor (2ND INSTANCE) [Album Mode: Both] - song.mp3";
        QTest::newRow("audio") << false << true << 0 << "" << "Tidymoor [Album Mode: Audio]";
        QTest::newRow("video") << false << true << 1 << "" << "Tidymoor [Album Mode: Video]";
        // A status made only of blanks adds no " - " part.
        QTest::newRow("blank status") << false << true << 3 << " \t " << "Tidymoor";
        QTest::newRow("mode out of range") << false << true << 7 << "" << "Tidymoor";
    }

    void caption()
    {
        QFETCH(bool, Second);
        QFETCH(bool, Started);
        QFETCH(int, AlbumMode);
        QFETCH(QString, Status);
        QFETCH(QString, Expected);
        QCOMPARE((TFormCaption{Second, Started, AlbumMode, Status}.Text()), Expected);
    }

    void mediaModes_data()
    {
        QTest::addColumn<int>("AlbumMode");
        QTest::addColumn<bool>("Repeat");
        QTest::addColumn<QString>("ModeLine");
        QTest::addColumn<bool>("AudioRepeats");
        QTest::addColumn<bool>("VideoRepeats");
        // Any album mode other than 3 reads "Album Mode", and the repeat flag adds " - Repeating".
        QTest::newRow("none, repeat") << 3 << true << "Track Mode - Repeating" << true << true;
        // With repeat on, a list repeats only when the album mode does not cover its kind. Audio
        // mode stops the audio list but not the video list; Both stops both lists.
        QTest::newRow("audio, repeat") << 0 << true << "Album Mode - Repeating" << false << true;
        QTest::newRow("video, repeat") << 1 << true << "Album Mode - Repeating" << true << false;
        QTest::newRow("both, repeat") << 2 << true << "Album Mode - Repeating" << false << false;
        QTest::newRow("none") << 3 << false << "Track Mode" << false << false;
    }

    void mediaModes()
    {
        QFETCH(int, AlbumMode);
        QFETCH(bool, Repeat);
        QFETCH(QString, ModeLine);
        QFETCH(bool, AudioRepeats);
        QFETCH(bool, VideoRepeats);
        const TMediaModes Modes{AlbumMode, Repeat};
        QCOMPARE(Modes.MusicModeCaption(), ModeLine);
        // false selects the audio list and true the video list, as the audio and video rows show.
        QCOMPARE(Modes.ListRepeats(false), AudioRepeats);
        QCOMPARE(Modes.ListRepeats(true), VideoRepeats);
    }
};

QTEST_GUILESS_MAIN(TestFormCaption)
#include "tst_TFormCaption.moc"
