/*
 * Tags a generated WAV through TagLib and reads it back with TAudioTags::Read, checking title,
 * artist, album and the 2000 ms length. Files without tags, and files that are not audio, must
 * still get the file name as title and empty artist and album.
 */
#include "preview/media/TAudioTags.h"

#include "support/TTestTree.h"
#include "support/TWavFixture.h"

#include <QtTest>

#include <taglib/fileref.h>
#include <taglib/tag.h>

class TestTAudioTags : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fDir;

private slots:
    void readsTitleArtistAlbumAndLength()
    {
        const QString Path = TWavFixture::Write(fDir.filePath(QStringLiteral("tagged.wav")), 2000);
        {
            // Kept in its own block so the FileRef is destroyed, closing the file, before Read
            // opens it.
            TagLib::FileRef File(QFile::encodeName(Path).constData());
            QVERIFY(!File.isNull());
            // TagLib::String takes plain char data as Latin-1 unless told otherwise, so UTF8 is
            // given for the Ü to survive.
            File.tag()->setTitle(TagLib::String("Überfahrt", TagLib::String::UTF8));
            File.tag()->setArtist("The Quiet Tones");
            File.tag()->setAlbum("Sine Waves");
            QVERIFY(File.save());
        }
        const TAudioTags Tags = TAudioTags::Read(Path);
        QCOMPARE(Tags.Title, QStringLiteral("Überfahrt"));
        QCOMPARE(Tags.Artist, QStringLiteral("The Quiet Tones"));
        QCOMPARE(Tags.Album, QStringLiteral("Sine Waves"));
        QCOMPARE(Tags.DurationMs, qint64(2000));
    }

    void showsTheFileNameWithoutTags_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QByteArray>("Bytes");
        // An empty Bytes means a real WAV with no tags is written instead of raw bytes.
        QTest::newRow("untagged WAV") << "plain tone.wav" << QByteArray();
        // Text under an .mp3 name shows that content which cannot be parsed falls back the same
        // way.
        QTest::newRow("not audio at all") << "notes.mp3" << QByteArray("just some text");
    }
    void showsTheFileNameWithoutTags()
    {
        QFETCH(QString, Name);
        QFETCH(QByteArray, Bytes);
        const QString Path = fDir.filePath(Name);
        if (Bytes.isEmpty())
            TWavFixture::Write(Path, 500);
        else
            TTestTree::Write(Path, Bytes);
        const TAudioTags Tags = TAudioTags::Read(Path);
        // The fallback title is the name with its extension, not the full path.
        QCOMPARE(Tags.Title, Name);
        QVERIFY(Tags.Artist.isEmpty());
        QVERIFY(Tags.Album.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTAudioTags)
#include "tst_TAudioTags.moc"
