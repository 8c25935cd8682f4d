/*
 * Tests writing M3U playlists. Titles and lengths read through TagLib become #EXTINF lines, and
 * entries are full paths or relative to the playlist. An existing playlist is appended to in its
 * own encoding, line breaks and byte-order mark, and the create-playlist dialog and name checks
 * guard the choice of file. initTestCase builds a temporary music tree with small generated MP3
 * and WAV files and two non-media files; init installs a fresh scripted message service and
 * forgets the last playlist path. Results are read back both through TPlaylistFile and through
 * EntriesWithoutAFile, a separate reader that checks each entry opens as a player would.
 */
#include "preview/media/TAudioTags.h"
#include "support/TScriptedMessageService.h"
#include "tools/TPlaylistFile.h"
#include "tools/TPlaylistNameCheck.h"
#include "tools/ui/TPlaylistCommand.h"
#include "tools/ui/TfmCreatePlaylist.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/wavfile.h>

using TItem = TPlaylistBuilder::TItem;
using TKind = TPlaylistBuilder::TKind;
using TTarget = TPlaylistCommand::TTarget;

namespace {

void WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    // Parent folders are made first, so callers can write into folders that don't exist yet.
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly));
    QCOMPARE(File.write(Bytes), Bytes.size());
}

// About Seconds of silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz), titled by TagLib.
void MakeMp3(const QString &Path, const QString &Title, int Seconds)
{
    constexpr int FrameBytes = 417;
    // Enough whole frames to cover Seconds at 128 kbit/s. For 2 seconds that is 32000 bytes, which
    // is 76 full frames of 417 bytes; adding one gives 77 frames, or 32109 bytes.
    const int Frames = Seconds * 128000 / 8 / FrameBytes + 1;
    // Every frame is the same four header bytes followed by zeros.
    QByteArray Frame(FrameBytes, '\0');
    Frame[0] = '\xFF';
    Frame[1] = '\xFB';
    Frame[2] = '\x90';
    Frame[3] = '\x64';
    WriteBytes(Path, Frame.repeated(Frames));
    // TagLib reopens the written file to add an ID3v2 title. encodeName gives the path in the
    // local 8-bit encoding, and the title goes in as UTF-8.
    TagLib::MPEG::File File(QFile::encodeName(Path).constData());
    File.ID3v2Tag(true)->setTitle(TagLib::String(Title.toStdString(), TagLib::String::UTF8));
    QVERIFY(File.save());
}

// Seconds of 8 kHz 8-bit mono silence; a title only when one is given.
void MakeWav(const QString &Path, const QString &Title, int Seconds)
{
    // One byte per sample at 8000 samples a second, so 3 seconds is 24000 data bytes and a RIFF
    // size of 24036.
    const quint32 DataBytes = 8000u * static_cast<quint32>(Seconds);
    QByteArray Bytes;
    QDataStream Out(&Bytes, QIODevice::WriteOnly);
    Out.setByteOrder(QDataStream::LittleEndian);
    Out.writeRawData("RIFF", 4);
    Out << quint32(36 + DataBytes);
    Out.writeRawData("WAVEfmt ", 8);
    // Format chunk: size 16, PCM, one channel, 8000 samples and 8000 bytes a second, one byte per
    // block, 8 bits per sample.
    Out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    Out.writeRawData("data", 4);
    Out << DataBytes;
    // 0x80 is the midpoint of unsigned 8-bit samples, so the data is silence.
    WriteBytes(Path, Bytes + QByteArray(static_cast<int>(DataBytes), '\x80'));
    // The untitled file gets no tag, and the playlist then uses its file name.
    if (Title.isEmpty())
        return;
    TagLib::RIFF::WAV::File File(QFile::encodeName(Path).constData());
    File.ID3v2Tag()->setTitle(TagLib::String(Title.toStdString(), TagLib::String::UTF8));
    QVERIFY(File.save());
}

// What a player makes of a playlist: a byte-order mark or valid UTF-8 means
// UTF-8, anything else Latin-1; lines starting with "#" are comments; an entry
// is relative to the playlist's folder. Returns the entries that name no file.
QStringList EntriesWithoutAFile(const QString &Playlist)
{
    QFile File(Playlist);
    if (!File.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QByteArray Bytes = File.readAll();
    QString Text;
    if (Bytes.startsWith("\xEF\xBB\xBF")) {
        // A UTF-8 byte-order mark is stripped and the rest is read as UTF-8.
        Text = QString::fromUtf8(Bytes.mid(3));
    } else {
        QStringDecoder Utf8(QStringConverter::Utf8);
        Text = Utf8.decode(Bytes);
        // One invalid sequence anywhere makes the whole file Latin-1, not just that line.
        if (Utf8.hasError())
            Text = QString::fromLatin1(Bytes);
    }
    QStringList Missing;
    const QDir Folder = QFileInfo(Playlist).dir();
    for (QString Line : Text.split(QLatin1Char('\n'))) {
        // Splitting on \n and dropping \r handles both line-break styles.
        Line.remove(QLatin1Char('\r'));
        // QDir::filePath leaves an absolute entry as it is and joins a relative one to the
        // playlist's folder. An entry starting with # is skipped as a comment, which is why such
        // names must be written another way.
        if (!Line.isEmpty() && !Line.startsWith(QLatin1Char('#')) && !QFileInfo::exists(Folder.filePath(Line)))
            Missing.append(Line);
    }
    return Missing;
}

QStringList ReadLines(const QString &Path)
{
    TPlaylistFile Playlist;
    // Read returns an empty string on success; anything else yields the sentinel line.
    return Playlist.Read(Path).isEmpty() ? Playlist.Lines : QStringList{QStringLiteral("<unreadable>")};
}

} // namespace

class tst_TPlaylist : public QObject
{
    Q_OBJECT

    QTemporaryDir fDir;
    // Ends with a separator, so Music can join names directly.
    QString fMusic;
    TScriptedMessageService *fMessages = nullptr;

    QString Music(const QString &Name) const { return fMusic + Name; }

private slots:
    void initTestCase()
    {
        QVERIFY(fDir.isValid());
        fMusic = fDir.path() + QStringLiteral("/Music/");
        // The lengths of 2, 3 and 1 seconds appear as the #EXTINF durations below; the MP4 and
        // JPEG only hold text.
        MakeMp3(Music(QStringLiteral("Rock/Abba/Mama Mia.mp3")), QStringLiteral("Mama Mia"), 2);
        MakeWav(Music(QStringLiteral("Rock/untitled.wav")), QString(), 3);
        MakeWav(Music(QStringLiteral("Rock/Blåbær.wav")), QStringLiteral("Blåbær – live"), 1);
        WriteBytes(Music(QStringLiteral("Clips/clip.mp4")), "not really a film");
        WriteBytes(Music(QStringLiteral("cover.jpg")), "not really a picture");
    }

    void init()
    {
        fMessages = &TScriptedMessageService::InstallNew();
        // Forgotten so that LastPlaylistPath starts empty and the dialog's first offer is the
        // default name.
        TPlaylistCommand::ForgetLastPlaylistPath();
    }

    void TagsAreReadThroughTagLib()
    {
        const TAudioTags Tags = TAudioTags::Read(Music(QStringLiteral("Rock/Abba/Mama Mia.mp3")));
        QCOMPARE(Tags.Title, QStringLiteral("Mama Mia"));
        // The 77 frames written for 2 seconds read back as two whole seconds.
        QCOMPARE(Tags.DurationMs / 1000, 2);
        const TAudioTags Unreadable = TAudioTags::Read(Music(QStringLiteral("cover.jpg")));
        // A file TagLib cannot read falls back to its name and a length of 0.
        QCOMPARE(Unreadable.Title, QStringLiteral("cover.jpg"));
        QCOMPARE(Unreadable.DurationMs, 0);
    }

    void WritesEntries_data()
    {
        QTest::addColumn<QList<TItem>>("Items");
        QTest::addColumn<QString>("Playlist");
        QTest::addColumn<bool>("Relative");
        QTest::addColumn<QStringList>("Entries");

        const TItem Mp3{Music(QStringLiteral("Rock/Abba/Mama Mia.mp3")), TKind::Audio};
        const TItem Mp4{Music(QStringLiteral("Clips/clip.mp4")), TKind::Video};
        const TItem Jpeg{Music(QStringLiteral("cover.jpg")), TKind::Other};
        const TItem Untitled{Music(QStringLiteral("Rock/untitled.wav")), TKind::Audio};
        const TItem Unicode{Music(QStringLiteral("Rock/Blåbær.wav")), TKind::Audio};
        // The JPEG marked as audio: no reader takes it, so it is written with its name and 0.
        const TItem NoReader{Music(QStringLiteral("cover.jpg")), TKind::Audio};

        // The Other-kind JPEG gets no entry at all, and the MP4 is written by name with 0.
        QTest::newRow("MP3, MP4 and JPEG with full paths")
            << QList<TItem>{Mp3, Mp4, Jpeg} << Music(QStringLiteral("mix.m3u")) << false
            << QStringList{"#EXTINF:2,Mama Mia", Mp3.Path, "#EXTINF:0,clip.mp4", Mp4.Path};
        QTest::newRow("relative inside the root")
            << QList<TItem>{Mp3, Untitled} << Music(QStringLiteral("mix.m3u")) << true
            << QStringList{"#EXTINF:2,Mama Mia", "Rock/Abba/Mama Mia.mp3", "#EXTINF:3,untitled.wav",
                           "Rock/untitled.wav"};
        // Relative paths are taken from the playlist's own folder, so from Rock the MP3 is
        // Abba/Mama Mia.mp3.
        QTest::newRow("relative one level down")
            << QList<TItem>{Mp3} << Music(QStringLiteral("Rock/rock.m3u")) << true
            << QStringList{"#EXTINF:2,Mama Mia", "Abba/Mama Mia.mp3"};
        QTest::newRow("non-ASCII title and name")
            << QList<TItem>{Unicode} << Music(QStringLiteral("mix.m3u")) << false
            << QStringList{QStringLiteral("#EXTINF:1,Blåbær – live"), Unicode.Path};
        QTest::newRow("audio without a reader uses its name")
            << QList<TItem>{NoReader} << Music(QStringLiteral("mix.m3u")) << false
            << QStringList{"#EXTINF:0,cover.jpg", NoReader.Path};
    }

    void WritesEntries()
    {
        QFETCH(QList<TItem>, Items);
        QFETCH(QString, Playlist);
        QFETCH(bool, Relative);
        QFETCH(QStringList, Entries);
        // New refuses a name that already exists, so each row starts without the file.
        QFile::remove(Playlist);
        QVERIFY(TPlaylistCommand::Write(Items, Playlist, Relative, TTarget::New));
        // A new playlist starts with the #EXTM3U header.
        QCOMPARE(ReadLines(Playlist), QStringList{"#EXTM3U"} + Entries);
        QVERIFY(fMessages->Texts().isEmpty());
        QFile Raw(Playlist);
        QVERIFY(Raw.open(QIODevice::ReadOnly));
        const QByteArray Bytes = Raw.readAll();
        QVERIFY2(!Bytes.startsWith("\xEF\xBB\xBF") && !Bytes.contains('\r'), "new playlists are plain UTF-8 with \\n");
        // Reads the raw bytes as UTF-8, so a non-ASCII entry must have been written in UTF-8 to
        // match.
        QVERIFY(QString::fromUtf8(Bytes).contains(Entries.first()));
    }

    void StopsWithoutWriting_data()
    {
        QTest::addColumn<QString>("Playlist");
        QTest::addColumn<QString>("Message");
        QTest::newRow("playlist outside the files' folders")
            << fDir.path() + QStringLiteral("/Elsewhere/mix.m3u")
            << "You have placed the playlist outside of the directory structure where the music files are "
               "contained. Cannot continue.";
        // The folder comparison is case-sensitive: /music is not inside /Music.
        QTest::newRow("folder differs in letter case")
            << fDir.path() + QStringLiteral("/music/mix.m3u")
            << "You have placed the playlist outside of the directory structure where the music files are "
               "contained. Cannot continue.";
    }

    void StopsWithoutWriting()
    {
        QFETCH(QString, Playlist);
        QFETCH(QString, Message);
        QDir().mkpath(QFileInfo(Playlist).absolutePath());
        const QList<TItem> Items{{Music(QStringLiteral("Rock/untitled.wav")), TKind::Audio}};
        QVERIFY(!TPlaylistCommand::Write(Items, Playlist, true, TTarget::New));
        QCOMPARE(fMessages->Texts(), QStringList{Message});
        // Nothing is created and no last path is remembered.
        QVERIFY(!QFileInfo::exists(Playlist));
        QVERIFY(TPlaylistCommand::LastPlaylistPath().isEmpty());
    }

    void AppendKeepsLinesHeaderAndEncoding_data()
    {
        QTest::addColumn<QByteArray>("Bom");
        QTest::addColumn<QString>("Codec");
        QTest::addColumn<QString>("LineBreak");
        // Each row writes the old playlist in one encoding and line-break style; the é in Café can
        // be written in all three.
        QTest::newRow("UTF-8 with \\r\\n") << QByteArray() << "UTF-8" << "\r\n";
        QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE") << "UTF-16LE" << "\n";
        QTest::newRow("legacy code page") << QByteArray() << "windows-1252" << "\r\n";
    }

    void AppendKeepsLinesHeaderAndEncoding()
    {
        QFETCH(QByteArray, Bom);
        QFETCH(QString, Codec);
        QFETCH(QString, LineBreak);
        const QString Playlist = Music(QStringLiteral("old.m3u"));
        const QStringList Old{"#EXTM3U", "#EXTINF:100,Café", "Rock/old.mp3"};
        QStringEncoder Encoder(Codec.toLatin1().constData());
        QVERIFY(Encoder.isValid());
        // The mark is written as raw bytes, and the encoder adds none of its own.
        WriteBytes(Playlist, Bom + QByteArray(Encoder.encode(Old.join(LineBreak) + LineBreak)));

        const QList<TItem> Items{{Music(QStringLiteral("Rock/untitled.wav")), TKind::Audio}};
        QVERIFY(TPlaylistCommand::Write(Items, Playlist, true, TTarget::Append));
        QFile Raw(Playlist);
        QVERIFY(Raw.open(QIODevice::ReadOnly));
        const QStringList Expected = Old + QStringList{"#EXTINF:3,untitled.wav", "Rock/untitled.wav"};
        // Compared byte for byte: old lines are untouched, new lines use the same encoding and
        // line break, and the mark is kept.
        QCOMPARE(Raw.readAll(), Bom + QByteArray(Encoder.encode(Expected.join(LineBreak) + LineBreak)));
    }

    void AppendOutsideTheLegacyCodePageSwitchesToUtf8()
    {
        // A Cyrillic name cannot be written in Windows-1252.
        const QString Cyrillic = Music(QStringLiteral("Rock/Кино.mp4"));
        WriteBytes(Cyrillic, "film");
        const QString Playlist = Music(QStringLiteral("legacy.m3u"));
        const QStringList Old{"#EXTM3U", "#EXTINF:100,Café", "Rock/old.mp3"};
        QStringEncoder Legacy("windows-1252");
        QVERIFY(Legacy.isValid());
        WriteBytes(Playlist, Legacy.encode(Old.join("\r\n") + "\r\n"));

        QVERIFY(TPlaylistCommand::Write({{Cyrillic, TKind::Video}}, Playlist, true, TTarget::Append));
        QVERIFY(fMessages->Texts().isEmpty());
        const QStringList Added{QStringLiteral("#EXTINF:0,Кино.mp4"), QStringLiteral("Rock/Кино.mp4")};
        QCOMPARE(ReadLines(Playlist), Old + Added);
        QFile Raw(Playlist);
        QVERIFY(Raw.open(QIODevice::ReadOnly));
        // The file becomes UTF-8 with a byte-order mark and keeps its \r\n breaks, and ReadLines
        // still reads the old lines unchanged.
        QVERIFY(Raw.readAll().startsWith("\xEF\xBB\xBF#EXTM3U\r\n"));
    }

    // Each case writes or appends, and a player must open every entry.
    void EveryEntryOpensInAPlayer_data()
    {
        QTest::addColumn<QByteArray>("Prior"); // empty: a new playlist
        QTest::addColumn<QString>("Added");
        QTest::addColumn<bool>("Relative");
        QTest::addColumn<QString>("LastEntry");

        QStringEncoder Legacy("windows-1252");
        const QByteArray CafeLegacy = Legacy.encode(QStringLiteral("#EXTINF:1,Café\r\nRock/Café.wav\r\n"));
        // A relative entry starting with # would read as a comment, so it is written with ./ in
        // front.
        QTest::newRow("new relative entry starting with #")
            << QByteArray() << QStringLiteral("#1 hit.wav") << true << QStringLiteral("./#1 hit.wav");
        QTest::newRow("non-ASCII name appended to a Windows-1252 playlist")
            << QByteArray("#EXTM3U\r\n") + CafeLegacy << QStringLiteral("Rock/Café – été.wav") << true
            << QStringLiteral("Rock/Café – été.wav");
        // A prior file that is neither pure UTF-8 nor pure Windows-1252; every entry must still
        // resolve afterwards.
        QTest::newRow("ASCII name appended to a mix of UTF-8 and Windows-1252")
            << QByteArray("#EXTM3U\r\n") + CafeLegacy + QStringLiteral("Rock/Blåbær.wav\r\n").toUtf8()
            << QStringLiteral("Rock/untitled.wav") << true << QStringLiteral("Rock/untitled.wav");
        // An existing relative playlist keeps relative entries even when full paths are asked.
        // This entry doesn't start with #, so it needs no ./.
        QTest::newRow("a relative playlist stays relative when full paths are asked")
            << QByteArray("#EXTM3U\nRock/untitled.wav\n") << QStringLiteral("Rock/#1 hit.wav") << false
            << QStringLiteral("Rock/#1 hit.wav");
    }

    void EveryEntryOpensInAPlayer()
    {
        QFETCH(QByteArray, Prior);
        QFETCH(QString, Added);
        QFETCH(bool, Relative);
        QFETCH(QString, LastEntry);
        // Created for every row, since the rows name them as the added file or within the prior
        // playlist.
        for (const char *Name : {"#1 hit.wav", "Rock/#1 hit.wav", "Rock/Café.wav", "Rock/Café – été.wav"})
            MakeWav(Music(QString::fromUtf8(Name)), QString(), 1);
        const QString Playlist = Music(QStringLiteral("players.m3u"));
        QFile::remove(Playlist);
        if (!Prior.isEmpty())
            WriteBytes(Playlist, Prior);

        QVERIFY(TPlaylistCommand::Write({{Music(Added), TKind::Audio}}, Playlist, Relative,
                                        Prior.isEmpty() ? TTarget::New : TTarget::Append));
        // Every non-comment line, decoded as a player would, names an existing file.
        QCOMPARE(EntriesWithoutAFile(Playlist), QStringList());
        QCOMPARE(ReadLines(Playlist).constLast(), LastEntry);
    }

    void NameWithLineBreakIsLeftOutAndNamed()
    {
        const QString Odd = Music(QStringLiteral("Rock/two\nlines.mp4"));
        WriteBytes(Odd, "film");
        const QString Playlist = Music(QStringLiteral("odd.m3u"));
        QVERIFY(TPlaylistCommand::Write({{Odd, TKind::Video}, {Music(QStringLiteral("Clips/clip.mp4")), TKind::Video}},
                                        Playlist, false, TTarget::New));
        // The header plus the #EXTINF line and path for the clip only; the two-line name is left
        // out.
        QCOMPARE(ReadLines(Playlist).size(), 3);
        QCOMPARE(fMessages->Texts().size(), 1);
        // The message shows the line break escaped as \n.
        QVERIFY(fMessages->Texts().at(0).contains(QStringLiteral("two\\nlines.mp4")));
    }

    void UnreadablePriorPlaylistStops()
    {
        const QString Playlist = Music(QStringLiteral("missing.m3u"));
        // Appending needs the prior playlist; a missing file stops with this message.
        QVERIFY(!TPlaylistCommand::Write({{Music(QStringLiteral("Clips/clip.mp4")), TKind::Video}}, Playlist, false,
                                         TTarget::Append));
        QCOMPARE(fMessages->Texts(), QStringList{"Sorry, something went wrong loading the prior playlist"});
    }

    void NewPlaylistNeverReplacesWhatAppeared_data()
    {
        QTest::addColumn<bool>("Link");
        QTest::newRow("file") << false;
        QTest::newRow("dangling link") << true;
    }

    // Something appears at the name between the dialog's check and the write.
    void NewPlaylistNeverReplacesWhatAppeared()
    {
        QFETCH(bool, Link);
        QTemporaryDir Folder;
        QVERIFY(Folder.isValid());
        const QString Playlist = Folder.filePath(QStringLiteral("new.m3u"));
        // A dangling link: QFileInfo::exists follows links and reports false, yet the name is
        // taken.
        if (Link)
            QVERIFY(QFile::link(Folder.filePath(QStringLiteral("nowhere")), Playlist));
        else
            WriteBytes(Playlist, "theirs");

        QVERIFY(!TPlaylistCommand::Write({{Music(QStringLiteral("Clips/clip.mp4")), TKind::Video}}, Playlist, false,
                                         TTarget::New));
        QCOMPARE(fMessages->Texts(), QStringList{QStringLiteral("Problem encountered saving the playlist. Invalid "
                                                                "filename? A file of that name appeared meanwhile; it "
                                                                "was left as it is.")});
        QVERIFY(TPlaylistCommand::LastPlaylistPath().isEmpty());
        if (Link) {
            QCOMPARE(QFileInfo(Playlist).symLinkTarget(), Folder.filePath(QStringLiteral("nowhere")));
        } else {
            QFile Theirs(Playlist);
            QVERIFY(Theirs.open(QIODevice::ReadOnly));
            QCOMPARE(Theirs.readAll(), QByteArray("theirs"));
        }
        // Nothing else appears in the folder, such as a leftover temporary file.
        QCOMPARE(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("new.m3u")});
    }

    void ChecksTheName_data()
    {
        QTest::addColumn<QString>("Typed");
        QTest::addColumn<QString>("Message");
        // CleanPlaylistName strips the surrounding blanks and quotes, so the last row passes. The
        // extension must be .m3u, in any letter case, on the name itself.
        const QString NeedsM3u = "You must pick an existing playlist file or enter the name of a new one. It must "
                                 "have the '.M3U' extension.";
        const QString Folder = fDir.path();
        QTest::newRow("m3u8 refused") << Folder + "/list.m3u8" << NeedsM3u;
        QTest::newRow("no extension") << Folder + "/list" << NeedsM3u;
        QTest::newRow(".m3u only in the folder") << Folder + "/a.m3u/list.txt" << NeedsM3u;
        // A name without a folder, or with a relative one, gets the full-path message.
        QTest::newRow("name only") << "MyPlaylist.m3u" << "The filename must include the full path. Please try again.";
        QTest::newRow("relative folder") << "Music/MyPlaylist.m3u"
                                         << "The filename must include the full path. Please try again.";
        QTest::newRow("missing folder") << Folder + "/nowhere/list.m3u"
                                        << "The file path you have chosen does not exist.";
        // A control character in the folder and a line break in the name give different messages.
        QTest::newRow("control character in folder")
            << Folder + "/a\tb/list.m3u" << "The file path you have chosen has invalid characters. Please try again.";
        QTest::newRow("line break in name")
            << Folder + "/li\nst.m3u" << "The filename you have chosen has invalid characters. Please try again.";
        QTest::newRow("upper-case extension, quoted") << "  \"'" + Folder + "/LIST.M3U'\" " << QString();
    }

    void ChecksTheName()
    {
        QFETCH(QString, Typed);
        QFETCH(QString, Message);
        QCOMPARE(CheckPlaylistName(CleanPlaylistName(Typed)), Message);
    }

    void ExistingPlaylistQuestions()
    {
        const QString Playlist = Music(QStringLiteral("existing.m3u"));
        WriteBytes(Playlist, "#EXTM3U\n");
        TfmCreatePlaylist Dialog;
        Dialog.SetPath(Playlist, fMusic);
        Dialog.show();

        // Two answers are queued: No to the first question, which leads on to the overwrite
        // question, then Cancel to that.
        fMessages->Answer(TMessageService::No);
        fMessages->Answer(TMessageService::Cancel);
        Dialog.btnOkClick();
        QVERIFY(Dialog.isVisible()); // No, then Cancel: the user may choose again
        QCOMPARE(fMessages->Titles().at(0), QStringLiteral("Tidymoor - Confirm append/overwrite"));
        QCOMPARE(fMessages->Texts().at(1), QStringLiteral("Are you really sure you want to overwrite that playlist?"));

        // Yes to the first question chooses appending and closes the dialog as accepted.
        fMessages->Answer(TMessageService::Yes);
        Dialog.btnOkClick();
        QCOMPARE(Dialog.result(), int(QDialog::Accepted));
        QVERIFY(Dialog.DoAppend());
        QVERIFY(!Dialog.DoReplace());
    }

    void DialogWorksByKeys()
    {
        const QString Lists = Music(QStringLiteral("Lists"));
        QVERIFY(QDir().mkpath(Lists));
        TfmCreatePlaylist Dialog;
        Dialog.SetPath(fMusic, fMusic);
        Dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&Dialog));
        // An access key clicks its button a moment later, as a press would look.
        QTest::keyClick(Dialog.focusWidget(), Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(Dialog.rbRelativePaths->isChecked());
        QTest::keyClick(Dialog.focusWidget(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(Dialog.rbFullPaths->isChecked());
        QTest::keyClick(Dialog.focusWidget(), Qt::Key_N, Qt::AltModifier);
        QVERIFY(Dialog.jvFileEdit->hasFocus());

        // One Enter on the suggestions goes on to the name's check. (The list is
        // filled in the background, which the offscreen platform does not show;
        // the key is given to it as the completer hands it over.)
        Dialog.jvFileEdit->setText(Lists);
        QTest::keyClick(Dialog.jvFileEdit->completer()->popup(), Qt::Key_Return);
        QTRY_COMPARE(fMessages->Texts().size(), 1);
        QVERIFY(fMessages->Texts().at(0).contains(QStringLiteral("'.M3U' extension")));
        // The name check refuses a folder without .M3U and leaves the typed text as it was.
        QCOMPARE(Dialog.jvFileEdit->text(), Lists);
    }

    void DanglingLinkCountsAsExisting()
    {
        const QString Playlist = Music(QStringLiteral("dangling.m3u"));
        QVERIFY(QFile::link(Music(QStringLiteral("gone.m3u")), Playlist));
        TfmCreatePlaylist Dialog;
        Dialog.SetPath(Playlist, fMusic);
        Dialog.show();
        // No, then Ok to the overwrite question, chooses replacing.
        fMessages->Answer(TMessageService::No);
        fMessages->Answer(TMessageService::Ok);
        Dialog.btnOkClick();
        QCOMPARE(fMessages->Titles().at(0), QStringLiteral("Tidymoor - Confirm append/overwrite"));
        QCOMPARE(Dialog.result(), int(QDialog::Accepted));
        QVERIFY(Dialog.DoReplace() && !Dialog.DoAppend());
    }

    void NextCommandStartsFromTheLastPlaylist()
    {
        const QList<TItem> Items{{Music(QStringLiteral("Clips/clip.mp4")), TKind::Video}};
        const QString First = Music(QStringLiteral("first.m3u"));
        QFile::remove(First);
        QStringList Offered;
        // Run shows the dialog modally. A zero-delay timer fires inside its event loop, records
        // the offered name, types Path and clicks Ok.
        auto Choose = [&](const QString &Path) {
            QTimer::singleShot(0, this, [&Offered, Path] {
                auto *Dialog = qobject_cast<TfmCreatePlaylist *>(QApplication::activeModalWidget());
                QVERIFY(Dialog);
                Offered.append(Dialog->jvFileEdit->text());
                Dialog->jvFileEdit->setText(Path);
                QTest::mouseClick(Dialog->btnOk, Qt::LeftButton);
            });
            TPlaylistCommand::Run(Items, fMusic, nullptr);
        };
        Choose(First);
        // With no last playlist, the dialog offers MyPlaylist.m3u in the music root.
        QCOMPARE(Offered.at(0), fMusic + QStringLiteral("MyPlaylist.m3u"));
        QCOMPARE(TPlaylistCommand::LastPlaylistPath(), First);
        // The second run finds First existing, and Yes to the first question appends.
        fMessages->Answer(TMessageService::Yes);
        Choose(First);
        // The last playlist written is offered next.
        QCOMPARE(Offered.at(1), First);
        QCOMPARE(ReadLines(First).size(), 5); // appended: one header, two entries
    }
};

// The dialog tests need widgets, hence a full application.
QTEST_MAIN(tst_TPlaylist)
#include "tst_TPlaylist.moc"
