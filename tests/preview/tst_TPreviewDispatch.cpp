/*
 * Checks TPreviewDispatch, which looks at a path, whether it is a folder, its extension and its
 * first bytes, and decides how the preview shows it. The answer is a TPreviewDecision holding a
 * kind and an upper-case extension, or an explanation made of a caption, lines and an alignment
 * when the file cannot be shown. The dispatcher finds an extension's type through a function given
 * at construction; here that function looks it up in a profile store filled once per run with the
 * built-in extensions. TPreviewSettings carries the user's choices, and it asks for the office
 * converter through a function so the test can count the lookups. The static AsksBeforeLoading and
 * Failure cover the size question for UTF-16 text and the message shown when a chosen preview then
 * fails.
 */
#include "preview/TPreviewDispatch.h"
#include "preview/decoders/TPhotoFormats.h"
#include "profiles/TBuiltinExtensions.h"
#include "profiles/TProfileStore.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Registering these types lets them be test columns and pass through QFETCH.
Q_DECLARE_METATYPE(TPreviewKind)
Q_DECLARE_METATYPE(TExplanation)

namespace {

// Leading bytes of sample files: a PNG start, a JPEG/JFIF start, bytes with zeros that are not
// text, and plain lines of text.
const QByteArray Png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
const QByteArray Jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
const QByteArray Binary("\x01\x02\x03\x00\xFE\xFF\x00\x10", 8);
const QByteArray Text("Plain words on a line.\nAnd another.\n");
// Photo starts in an ISO media file-type box, giving the first brand and then the compatible
// brands; MifHevc names mif1 first and lists heic only among the compatible ones.
const QByteArray Heic("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24);
const QByteArray Avif("\0\0\0\x1C" "ftypavif\0\0\0\0avifmif1miaf", 28);
const QByteArray MifHevc("\0\0\0\x18" "ftypmif1\0\0\0\0mif1heic", 24);
// Leading bytes the rows use for a JPEG XL file and for a little-endian TIFF file.
const QByteArray Jxl("\xFF\x0A\xFA\x7F\x01\x90", 6);
const QByteArray Tiff("II*\0\x08\0\0\0", 8);

// Bit flags combined in the Settings column; SettingsOf turns them into a TPreviewSettings.
enum TSetting { None = 0, AsText = 1, SvgAsText = 2, Media = 4, Office = 8 };

} // namespace

class TestTPreviewDispatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This is done once for the whole run, and every Dispatch() reads the same store.
        TBuiltinExtensions::Register(*fProfiles.ExtensionStore());
    }

    void decidesThePreview_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QByteArray>("Content"); // a folder when null
        QTest::addColumn<int>("Settings");
        QTest::addColumn<TPreviewKind>("Kind");
        QTest::addColumn<QString>("Ext");
        QTest::addColumn<QString>("Caption");
        QTest::addColumn<QStringList>("Lines");
        QTest::addColumn<bool>("LeftAligned");
        // Shown rows expect a kind and an extension and leave the explanation columns empty.
        const auto Shown = [](const char *Row, const char *Name, const QByteArray &Content, int Settings,
                              TPreviewKind Kind, const char *Ext) {
            QTest::newRow(Row) << QString::fromUtf8(Name) << Content << Settings << Kind << QString::fromLatin1(Ext)
                               << QString() << QStringList() << false;
        };
        // Explained rows expect the Explanation kind, a caption and at most one line; a null Line
        // means no lines, and the alignment is centred unless Left is set.
        const auto Explained = [](const char *Row, const char *Name, const QByteArray &Content, int Settings,
                                  const char *Caption, const QString &Line, bool Left = false) {
            QTest::newRow(Row) << QString::fromUtf8(Name) << Content << Settings << TPreviewKind::Explanation
                               << QString() << QString::fromUtf8(Caption)
                               << (Line.isNull() ? QStringList() : QStringList{Line}) << Left;
        };
        const QString NoHandler = QStringLiteral(
            "No handler found for this file, or you're navigating through a compressed file, like a ZIP file");

        Explained("folder", "Sub", QByteArray(), None, "DIRECTORY", QString());
        Explained("archive", "a.zip", Binary, AsText, "ZIP File",
                  "You can double-click this to open it to navigate the files and folders within (although they "
                  "won't preview)", true);
        // Content whose signature belongs to a different picture type than the extension is
        // explained, left aligned, rather than handed to a decoder.
        Explained("png named .jpg", "a.jpg", Png, None, "JPG File",
                  "This appears to be a PNG file. If you want to display it, you need to rename the file)", true);
        Explained("pcx named .bmp", "a.bmp", QByteArray("\x0A\x05\x01\x08", 4) + Binary, None, "BMP File",
                  "This appears to be a PCX file. If you want to display it, you need to rename the file)", true);
        Shown("jpeg", "a.jpeg", Jpeg, None, TPreviewKind::Picture, "JPEG");
        Shown("jfif", "a.JFIF", Jpeg, None, TPreviewKind::Picture, "JFIF");
        // Bytes with no known signature under a picture extension still go to the picture loader,
        // so only another type's signature counts as a mismatch.
        Shown("no signature goes to the loader", "a.png", Binary, None, TPreviewKind::Picture, "PNG");
        Shown("gif", "a.gif", "GIF89a", None, TPreviewKind::GIF, "GIF");
        Shown("webp", "a.webp", "RIFF\0\0\0\0WEBP", None, TPreviewKind::WebP, "WEBP");
        Shown("svg", "a.svg", "<svg/>", None, TPreviewKind::Picture, "SVG");
        // SvgAsText shows the drawing's code as text, reported with the TXT extension.
        Shown("svg as code", "a.svg", "<svg/>", SvgAsText, TPreviewKind::Text, "TXT");
        // Without AsText, an unknown extension holding binary bytes is explained under its file
        // name; with AsText, or when the bytes are text, it is shown as text, and only the second
        // case keeps QQQ.
        Explained("unknown type", "a.qqq", Binary, None, "a.qqq", NoHandler);
        Shown("unknown type as text", "a.qqq", Binary, AsText, TPreviewKind::Text, "TXT");
        Shown("unknown type holding text", "a.qqq", Text, None, TPreviewKind::Text, "QQQ");
        Shown("no extension as text", "noext", Binary, AsText, TPreviewKind::Text, "TXT");
        Explained("no extension", "noext", Binary, None, "noext", NoHandler);
        // Names such as readme and README.1ST are shown as text whatever they hold, while READ.ME
        // keeps ME from the catalog.
        Shown("readme", "readme", Binary, None, TPreviewKind::Text, "TXT");
        Shown("READ.ME, a catalog extension", "READ.ME", Binary, None, TPreviewKind::Text, "ME");
        Shown("README.1ST", "README.1ST", Binary, None, TPreviewKind::Text, "TXT");
        Shown("text", "a.log", Binary, None, TPreviewKind::Text, "LOG");
        Shown("rtf", "a.rtf", "{\\rtf1 x}", None, TPreviewKind::RichText, "RTF");
        Shown("pdf", "a.pdf", "%PDF-1.4", None, TPreviewKind::Pdf, "PDF");
        // PDF and HTML found by content under an unknown extension keep that extension, QQQ.
        Shown("pdf by content", "a.qqq", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", None, TPreviewKind::Pdf, "QQQ");
        Shown("html by content", "a.qqq", "<!DOCTYPE html><html><body>x</body></html>", None, TPreviewKind::Html, "QQQ");
        // Office and media rows depend on the settings: without the Office or Media flag they are
        // explained, and with it they get their own kinds.
        Explained("office without converter", "a.docx", Binary, None, "DOCX File",
                  "No default Office document handler installed");
        Shown("office", "a.docx", Binary, Office, TPreviewKind::Office, "DOCX");
        Explained("audio without player", "a.mp3", Binary, None, "MP3 File", "No default audio handler installed");
        Explained("video without player", "a.mp4", Binary, None, "MP4 File", "No default video handler installed");
        Shown("audio", "a.mp3", Binary, Media, TPreviewKind::Audio, "MP3");
        Shown("video", "a.mp4", Binary, Media, TPreviewKind::Video, "MP4");

        // Today's photos, which the catalog leaves unsettled, by what the file holds; a
        // build without the library that reads one explains that.
        const auto Photo = [&](const char *Row, const char *Name, const QByteArray &Content, int Settings,
                               TPhotoFormat Format, const char *Ext) {
            if (TPhotoFormats::IsAvailable(Format))
                Shown(Row, Name, Content, Settings, TPreviewKind::Picture, Ext);
            else
                Explained(Row, Name, Content, Settings, qPrintable(QLatin1String(Ext) + QLatin1String(" File")),
                          TPhotoFormats::Unsupported(Format));
        };
        Photo("heic, a default type", "a.HEIC", Heic, None, TPhotoFormat::Heif, "HEIC");
        Photo("heic even with unknown types as text", "a.heic", Heic, AsText, TPhotoFormat::Heif, "HEIC");
        Photo("heif naming its codec among its brands", "a.heif", MifHevc, None, TPhotoFormat::Heif, "HEIF");
        Photo("avif", "a.avif", Avif, AsText, TPhotoFormat::Avif, "AVIF");
        Photo("jpeg xl", "a.jxl", Jxl, None, TPhotoFormat::JpegXl, "JXL");
        Photo("jpeg xl without extension", "noext", Jxl, AsText, TPhotoFormat::JpegXl, "");
        Photo("camera raw by extension", "a.CR2", Tiff, AsText, TPhotoFormat::CameraRaw, "CR2");
        Photo("camera raw", "a.nef", Tiff, None, TPhotoFormat::CameraRaw, "NEF");
        // HEIC is settled by content, so a .heic file without the signature is treated as an
        // unknown type.
        Explained("heic holding something else", "a.heic", Binary, None, "a.heic", NoHandler);
    }

    void decidesThePreview()
    {
        QFETCH(QString, Name);
        QFETCH(QByteArray, Content);
        QFETCH(int, Settings);
        QFETCH(TPreviewKind, Kind);
        QFETCH(QString, Ext);
        QFETCH(QString, Caption);
        QFETCH(QStringList, Lines);
        QFETCH(bool, LeftAligned);
        const QString Path = fFolder.filePath(Name);
        // A null Content column stands for a folder, made together with any missing parents.
        if (Content.isNull())
            QVERIFY(QDir().mkpath(Path));
        else
            TTestTree::Write(Path, Content);

        // Ext is compared only for shown rows, since the test checks no extension on explanations.
        const TPreviewDecision Decision = Dispatch().Decide(Path, Content.isNull(), SettingsOf(Settings));
        QCOMPARE(Decision.Kind, Kind);
        if (Kind == TPreviewKind::Explanation) {
            QCOMPARE(Decision.Explanation.Caption, Caption);
            QCOMPARE(Decision.Explanation.Lines, Lines);
            QCOMPARE(Decision.Explanation.Alignment, LeftAligned ? Qt::AlignLeft : Qt::AlignHCenter);
        } else {
            QCOMPARE(Decision.Ext, Ext);
        }
        // Removing the file keeps one row's content from reaching a later row that uses the same
        // name, such as a.svg or a.qqq.
        QFile::remove(Path);
    }

    void dropsWhatIsGone()
    {
        // Missing files and folders, a blank path and a named pipe all give Nothing, so nothing is
        // shown.
        QCOMPARE(Dispatch().Decide(fFolder.filePath("missing.txt"), false, {}).Kind, TPreviewKind::Nothing);
        QCOMPARE(Dispatch().Decide(fFolder.filePath("missing"), true, {}).Kind, TPreviewKind::Nothing);
        QCOMPARE(Dispatch().Decide(QStringLiteral("  \t"), false, {}).Kind, TPreviewKind::Nothing);
        const QString Pipe = fFolder.filePath("pipe.txt");
        QVERIFY(mkfifo(QFile::encodeName(Pipe).constData(), 0600) == 0);
        QCOMPARE(Dispatch().Decide(Pipe, false, {}).Kind, TPreviewKind::Nothing); // opening it would block
    }

    void looksForTheConverterOnlyForOfficeDocuments()
    {
        TTestTree::Write(fFolder.filePath("a.txt"), Text);
        TTestTree::Write(fFolder.filePath("a.docx"), Binary);
        int Lookups = 0;
        TPreviewSettings Settings;
        // The lookup counts each call and always answers yes, so the count shows whether Decide
        // asked.
        Settings.OfficeConverterAvailable = [&Lookups] { return ++Lookups > 0; };
        QCOMPARE(Dispatch().Decide(fFolder.filePath("a.txt"), false, Settings).Kind, TPreviewKind::Text);
        QCOMPARE(Lookups, 0);
        QCOMPARE(Dispatch().Decide(fFolder.filePath("a.docx"), false, Settings).Kind, TPreviewKind::Office);
        QCOMPARE(Lookups, 1);
    }

    void asksBeforeLoadingLargeUtf16Files()
    {
        // The limit is 5,000,000 bytes: one byte more asks for either UTF-16 byte order and the
        // limit itself does not, while UTF-8 and ANSI do not ask even at 2^40 bytes.
        QVERIFY(TPreviewDispatch::AsksBeforeLoading(5000001, TPreviewEncoding::Utf16LE));
        QVERIFY(TPreviewDispatch::AsksBeforeLoading(5000001, TPreviewEncoding::Utf16BE));
        QVERIFY(!TPreviewDispatch::AsksBeforeLoading(5000000, TPreviewEncoding::Utf16LE));
        QVERIFY(!TPreviewDispatch::AsksBeforeLoading(1LL << 40, TPreviewEncoding::Utf8));
        QVERIFY(!TPreviewDispatch::AsksBeforeLoading(1LL << 40, TPreviewEncoding::Ansi));
    }

    void explainsFailures_data()
    {
        QTest::addColumn<TPreviewKind>("Kind");
        // Type is an int column, turned back into TExtType by the test slot.
        QTest::addColumn<int>("Type");
        QTest::addColumn<TExplanation>("Expected");
        const QString Error = QStringLiteral("QImageReader - Unsupported image format");
        // Pictures and text each get their own left-aligned heading, then a blank line and the
        // original error.
        QTest::newRow("picture") << TPreviewKind::Picture << int(etImage)
                                 << TExplanation{QStringLiteral("EXT File"), Qt::AlignLeft,
                                                 {QStringLiteral("ERROR displaying the file. File may be corrupt, too big "
                                                                 "or have an invalid image palette. Original error:"),
                                                  QString(), Error}};
        QTest::newRow("text") << TPreviewKind::Text << int(etText)
                              << TExplanation{QStringLiteral("EXT File"), Qt::AlignLeft,
                                              {QStringLiteral("ERROR displaying the file. File may be corrupt or you do "
                                                              "not have permission to access it. Original error:"),
                                               QString(), Error}};
        // A PDF failure shows the original error alone, centred; an Office failure puts the
        // converter message first.
        QTest::newRow("damaged pdf says so") << TPreviewKind::Pdf << int(etPDF)
                                             << TExplanation{QStringLiteral("EXT File"), Qt::AlignHCenter, {Error}};
        QTest::newRow("failed conversion says why")
            << TPreviewKind::Office << int(etOffice)
            << TExplanation{QStringLiteral("EXT File"), Qt::AlignHCenter,
                            {QStringLiteral("LibreOffice could not convert this document for the preview:"), QString(),
                             Error}};
        // For a page or text decided by content, with no set extension type, the caption is the
        // whole path instead of the extension followed by File.
        const TExplanation Encountered{QStringLiteral("/x/a.ext"), Qt::AlignHCenter,
                                       {QStringLiteral("Error encountered while trying to preview this file with the "
                                                       "default previewer."),
                                        QString(), Error}};
        QTest::newRow("page of an unknown type") << TPreviewKind::Html << int(etNotSet) << Encountered;
        QTest::newRow("text found by content") << TPreviewKind::Text << int(etDefault) << Encountered;
    }

    void explainsFailures()
    {
        QFETCH(TPreviewKind, Kind);
        QFETCH(int, Type);
        QFETCH(TExplanation, Expected);
        // The decision holds a kind, an extension, an extension type and an empty explanation;
        // Failure builds its caption from these and the path.
        const TPreviewDecision Decision{Kind, QStringLiteral("EXT"), TExtType(Type), {}};
        QCOMPARE(TPreviewDispatch::Failure(Decision, QStringLiteral("/x/a.ext"),
                                           QStringLiteral("QImageReader - Unsupported image format")),
                 Expected);
    }

private:
    TPreviewDispatch Dispatch() const
    {
        // Each call builds a new dispatcher whose lookup reads the shared profile store through
        // this, so the test object must outlive it.
        return TPreviewDispatch([this](const QString &Ext) { return fProfiles.ExtensionStore()->GetExtTypeByExt(Ext); });
    }

    static TPreviewSettings SettingsOf(int Flags)
    {
        // The first three flags become plain bools, and the Office flag becomes a function that
        // answers it when asked.
        return {(Flags & AsText) != 0, (Flags & SvgAsText) != 0, (Flags & Media) != 0,
                [Flags] { return (Flags & Office) != 0; }};
    }

    TProfileStore fProfiles{10};
    QTemporaryDir fFolder;
};

QTEST_GUILESS_MAIN(TestTPreviewDispatch)
#include "tst_TPreviewDispatch.moc"
