/*
 * Tests TPictureLoader on photo files written by test helpers into one shared temporary folder.
 * Every EXIF orientation must decode upright, and a red stored in several colour spaces must come
 * out within 8 per channel of the same red. The tests also cover HEIF thumbnails, used outright
 * when large enough or as a quick look before the full picture, and raw files without a preview,
 * developed at half size. Truncated files must yield an error, raw files claiming huge sizes must
 * be refused quickly, and formats are detected by content except raw by extension. Kinds the build
 * cannot read are skipped through Readable and Write.
 */
#include "preview/TPictureLoader.h"
#include "preview/decoders/TPhotoFormats.h"
#include "support/TTestPhotos.h"
#include "support/TTestPictures.h"
#include "support/TTestTree.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The enumerator order indexes the arrays in Suffix and FormatOf. A new kind needs an entry in
// both, at the same position.
enum class TFixture { Jpeg, Png, Heic, Avif, Jxl, DngPreview };

QString Suffix(TFixture Kind)
{
    static const char *Suffixes[] = {"jpg", "png", "heic", "avif", "jxl", "dng"};
    return QLatin1String(Suffixes[int(Kind)]);
}

TPhotoFormat FormatOf(TFixture Kind)
{
    // Jpeg and Png map to None, which Readable treats as always available.
    static const TPhotoFormat Formats[] = {TPhotoFormat::None, TPhotoFormat::None, TPhotoFormat::Heif,
                                           TPhotoFormat::Avif, TPhotoFormat::JpegXl, TPhotoFormat::CameraRaw};
    return Formats[int(Kind)];
}

QByteArray Png(const QImage &Image)
{
    // Encodes the image as PNG into memory through a QBuffer that writes into Bytes.
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "PNG");
    return Bytes;
}

// Stored in Kind's file format, shown as ExifOrientation says.
QByteArray Encode(TFixture Kind, const QImage &Stored, int ExifOrientation)
{
    switch (Kind) {
    case TFixture::Jpeg: return TTestPictures::Jpeg(Stored, ExifOrientation);
    case TFixture::Png: return Png(Stored);
    case TFixture::Heic: return TTestPhotos::Heif(Stored, false, ExifOrientation);
    case TFixture::Avif: return TTestPhotos::Heif(Stored, true, ExifOrientation);
    case TFixture::Jxl: return TTestPhotos::Jxl(Stored, ExifOrientation);
    // The raw is given twice Stored's size. eachFormatIsShownUpright still expects 64 x 48, so the
    // picture shown is the stored one and not the developed raw.
    case TFixture::DngPreview: return TTestPhotos::Dng(Stored.size() * 2, Stored, ExifOrientation);
    }
    // Reached only for a value outside the enumerators. The empty result makes Write return an
    // empty path and the test skip.
    return {};
}

bool Near(QRgb Pixel, QColor Expected, int Tolerance)
{
    // Compares each colour channel within Tolerance and ignores alpha.
    return qAbs(qRed(Pixel) - Expected.red()) <= Tolerance && qAbs(qGreen(Pixel) - Expected.green()) <= Tolerance
        && qAbs(qBlue(Pixel) - Expected.blue()) <= Tolerance;
}

QString Describe(QRgb Pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(Pixel)).arg(qGreen(Pixel)).arg(qBlue(Pixel));
}

} // namespace

Q_DECLARE_METATYPE(TFixture)

class TestPhotoDecoders : public QObject
{
    Q_OBJECT

private slots:
    void eachFormatIsShownUpright_data()
    {
        QTest::addColumn<TFixture>("Kind");
        QTest::addColumn<int>("Orientation");
        // Png is left out of the orientation rows; its Encode branch ignores the orientation. That
        // gives 5 kinds times 8 orientations, 40 rows.
        for (const TFixture Kind : {TFixture::Jpeg, TFixture::Heic, TFixture::Avif, TFixture::Jxl, TFixture::DngPreview}) {
            for (int Orientation = 1; Orientation <= 8; ++Orientation)
                QTest::addRow("%s %d", qPrintable(Suffix(Kind)), Orientation) << Kind << Orientation;
        }
    }

    void eachFormatIsShownUpright()
    {
        QFETCH(TFixture, Kind);
        QFETCH(int, Orientation);
        // The stored pixels are prepared for Orientation, so only a decoder that applies the
        // orientation recovers the upright three-part layout.
        const QString Path = Write(Kind, TTestPhotos::StoredFor(TTestPhotos::ThreeParts(64, 48), Orientation), Orientation);
        if (Path.isEmpty())
            QSKIP("this build reads no such files");

        const TDecodedPicture Picture = TPictureLoader::Decode(Path, QSize());
        QVERIFY2(!Picture.Image.isNull(), qPrintable(Picture.Error));
        // The result must be 64 x 48 for every orientation, including those that swap width and
        // height.
        QCOMPARE(Picture.Image.size(), QSize(64, 48));
        const QImage &Image = Picture.Image;
        // Samples the centre of each quadrant: top-left, top-right, bottom-left, bottom-right.
        // "rbgg" means a red top-left, a blue top-right and green along the bottom.
        const QString Parts = QString(TTestPhotos::PartOf(Image.pixel(12, 10))) + TTestPhotos::PartOf(Image.pixel(52, 10))
            + TTestPhotos::PartOf(Image.pixel(12, 38)) + TTestPhotos::PartOf(Image.pixel(52, 38));
        QCOMPARE(Parts, QStringLiteral("rbgg"));
    }

    void theSameRedShowsTheSameThroughEveryProfile_data()
    {
        QTest::addColumn<TFixture>("Kind");
        QTest::addColumn<int>("Space");
        // Four named colour spaces for six kinds give 24 rows.
        const std::pair<const char *, QColorSpace::NamedColorSpace> Spaces[] = {
            {"sRGB", QColorSpace::SRgb}, {"Adobe RGB", QColorSpace::AdobeRgb},
            {"ProPhoto", QColorSpace::ProPhotoRgb}, {"Display P3", QColorSpace::DisplayP3}};
        for (const TFixture Kind :
             {TFixture::Jpeg, TFixture::Png, TFixture::Heic, TFixture::Avif, TFixture::Jxl, TFixture::DngPreview}) {
            for (const auto &[Name, Space] : Spaces)
                QTest::addRow("%s %s", qPrintable(Suffix(Kind)), Name) << Kind << int(Space);
        }
    }

    void theSameRedShowsTheSameThroughEveryProfile()
    {
        QFETCH(TFixture, Kind);
        QFETCH(int, Space);
        const QColor Red(224, 16, 16);
        // The same red is stored expressed in Space. The decoder must honour the embedded profile
        // so the centre pixel lands within 8 of Red.
        const QImage Stored = TTestPhotos::InSpace(Red, QColorSpace(QColorSpace::NamedColorSpace(Space)), 64, 48);
        const QString Path = Write(Kind, Stored, 1);
        if (Path.isEmpty())
            QSKIP("this build reads no such files");

        const TDecodedPicture Picture = TPictureLoader::Decode(Path, QSize());
        QVERIFY2(!Picture.Image.isNull(), qPrintable(Picture.Error));
        const QRgb Shown = Picture.Image.pixel(32, 24);
        QVERIFY2(Near(Shown, Red, 8), qPrintable(Describe(Shown)));
    }

    void aLargeEnoughHeifThumbnailIsUsedInsteadOfThePicture()
    {
        if (!Readable(TFixture::Heic))
            QSKIP("this build reads no such files");
        const QString Path = RedHeifWithBlueThumbnail(QStringLiteral("thumb.heic"));

        // A 150 x 150 request is covered by the 160 x 120 thumbnail, so the blue thumbnail is
        // returned, while FullSize still reports the real 640 x 480.
        const TDecodedPicture Small = TPictureLoader::Decode(Path, QSize(150, 150));
        QCOMPARE(Small.FullSize, QSize(640, 480));
        QCOMPARE(TTestPhotos::PartOf(Small.Image.pixel(10, 10)), 'b');
        // 400 x 400 is larger than the thumbnail, so the red picture is decoded and fitted at 4:3
        // as 400 x 300.
        const TDecodedPicture Large = TPictureLoader::Decode(Path, QSize(400, 400));
        QCOMPARE(Large.Image.size(), QSize(400, 300));
        QCOMPARE(TTestPhotos::PartOf(Large.Image.pixel(10, 10)), 'r');
    }

    void aSmallHeifThumbnailIsAQuickLookBeforeTheFullPicture()
    {
        if (!Readable(TFixture::Heic))
            QSKIP("this build reads no such files");
        const QString Path = RedHeifWithBlueThumbnail(QStringLiteral("look.heic"));

        // When the thumbnail alone satisfies the request, no separate quick look is produced.
        QVERIFY(TPictureLoader::QuickLook(Path, QSize(150, 150)).Image.isNull()); // the thumbnail serves
        const TDecodedPicture Look = TPictureLoader::QuickLook(Path, QSize(400, 400));
        QVERIFY(Look.QuickLook);
        // The 160 x 120 blue thumbnail is scaled up to the size the full picture will take.
        QCOMPARE(Look.Image.size(), QSize(400, 300)); // where the full picture will show
        QCOMPARE(TTestPhotos::PartOf(Look.Image.pixel(10, 10)), 'b');

        TPictureLoader Loader;
        QSignalSpy Loaded(&Loader, &TPictureLoader::Loaded);
        Loader.Load(Path, QSize(400, 400));
        // Load emits Loaded twice, first the quick look and then the full picture, yet DecodesRun
        // counts only one decode.
        QTRY_COMPARE(Loaded.size(), 2);
        QVERIFY(Loaded[0].last().value<TDecodedPicture>().QuickLook);
        const TDecodedPicture Full = Loaded[1].last().value<TDecodedPicture>();
        QVERIFY(!Full.QuickLook);
        QCOMPARE(TTestPhotos::PartOf(Full.Image.pixel(10, 10)), 'r');
        QCOMPARE(Loader.DecodesRun(), 1);

        const QString Bare = fFolder.filePath(QStringLiteral("bare.heic"));
        TTestTree::Write(Bare, TTestPhotos::Heif(Filled(640, 480, Qt::red), false));
        // A HEIF with no embedded thumbnail yields no quick look.
        QVERIFY(TPictureLoader::QuickLook(Bare, QSize(400, 400)).Image.isNull());
    }

    void aRawWithoutPreviewIsDevelopedAtHalfSizeUpright()
    {
        if (!Readable(TFixture::DngPreview))
            QSKIP("this build reads no such files");
        const QString Path = fFolder.filePath(QStringLiteral("bare.dng"));
        // A 128 x 96 raw with orientation 6 and no preview image.
        TTestTree::Write(Path, TTestPhotos::Dng(QSize(128, 96), QImage(), 6));
        const QByteArray Before = TTestTree::Read(Path);

        const TDecodedPicture Picture = TPictureLoader::Decode(Path, QSize());
        QVERIFY2(!Picture.Image.isNull(), qPrintable(Picture.Error));
        // Orientation 6 swaps the sides, giving 96 x 128 in full, and the image is developed at
        // half that, 48 x 64.
        QCOMPARE(Picture.FullSize, QSize(96, 128));
        QCOMPARE(Picture.Image.size(), QSize(48, 64));
        // The bytes before and after are compared, so the decode must not have written to the
        // file.
        QCOMPARE(TTestTree::Read(Path), Before); // RAW files are only ever read
    }

    void damagedFilesSayWhatWentWrong_data()
    {
        QTest::addColumn<TFixture>("Kind");
        for (const TFixture Kind : {TFixture::Heic, TFixture::Avif, TFixture::Jxl, TFixture::DngPreview})
            QTest::addRow("%s", qPrintable(Suffix(Kind))) << Kind;
    }

    void damagedFilesSayWhatWentWrong()
    {
        QFETCH(TFixture, Kind);
        if (!Readable(Kind))
            QSKIP("this build reads no such files");
        const QByteArray Whole = Encode(Kind, TTestPhotos::ThreeParts(64, 48), 1);
        const QString Path = fFolder.filePath(QStringLiteral("cut.") + Suffix(Kind));
        // Keeps only the first third of a valid file, enough to be recognised but not decoded.
        TTestTree::Write(Path, Whole.left(Whole.size() / 3));
        const TDecodedPicture Picture = TPictureLoader::Decode(Path, QSize());
        QVERIFY(Picture.Image.isNull());
        // The error must contain " - ", the separator also seen in "LibRaw - " below.
        QVERIFY2(Picture.Error.contains(QLatin1String(" - ")), qPrintable(Picture.Error));
    }

    void aRawClaimingAHugeSizeIsRefusedBeforeDecoding()
    {
        if (!Readable(TFixture::DngPreview))
            QSKIP("this build reads no such files");
        QByteArray File = TTestPhotos::Dng(QSize(128, 96), QImage(), 1);
        // Width and height of the raw directory's entries 256 and 257, made 60000 each.
        for (const char Tag : {'\x00', '\x01'}) {
            // The searched pattern is the tag byte plus 7 bytes, 8 in all, so At + 8 is the 4-byte
            // value field that follows. At must be found and must not be at the file's start.
            const qsizetype At = File.indexOf(QByteArray(1, Tag) + QByteArray("\x01\x04\x00\x01\x00\x00\x00", 7));
            QVERIFY(At > 0);
            File.replace(At + 8, 4, QByteArray("\x60\xEA\x00\x00", 4));
        }
        const QString Path = fFolder.filePath(QStringLiteral("huge.dng"));
        TTestTree::Write(Path, File);
        QElapsedTimer Clock;
        Clock.start();
        const TDecodedPicture Picture = TPictureLoader::Decode(Path, QSize());
        QVERIFY(Picture.Image.isNull());
        QVERIFY2(Picture.Error.startsWith(QLatin1String("LibRaw - ")), qPrintable(Picture.Error));
        // Refusal must come within 5 seconds rather than after an attempt to allocate or decode.
        QVERIFY(Clock.elapsed() < 5000);
    }

    void formatsAreKnownByContentAndRawByExtension()
    {
        if (!Readable(TFixture::Heic))
            QSKIP("this build reads no such files");
        const QByteArray Heic = Encode(TFixture::Heic, TTestPhotos::ThreeParts(16, 16), 1);
        TTestTree::Write(fFolder.filePath(QStringLiteral("misnamed.jpg")), Heic);
        // HEIC bytes named .jpg are still detected as Heif, so content decides.
        QCOMPARE(TPhotoFormats::OfFile(fFolder.filePath(QStringLiteral("misnamed.jpg"))), TPhotoFormat::Heif);
        TTestTree::Write(fFolder.filePath(QStringLiteral("a.cr3")), "anything");
        // Any content under .cr3 is CameraRaw; the extension alone decides for raw.
        QCOMPARE(TPhotoFormats::OfFile(fFolder.filePath(QStringLiteral("a.cr3"))), TPhotoFormat::CameraRaw);
        TTestTree::Write(fFolder.filePath(QStringLiteral("plain.heic")), "not a picture at all");
        // A .heic name with non-picture content gives None, so the extension is not enough for
        // HEIF.
        QCOMPARE(TPhotoFormats::OfFile(fFolder.filePath(QStringLiteral("plain.heic"))), TPhotoFormat::None);
    }

private:
    // The file, or empty when this build can neither write nor read the format.
    QString Write(TFixture Kind, const QImage &Stored, int Orientation)
    {
        // Every call uses the same "photo.<suffix>" name, overwriting the previous row's file of
        // that kind.
        const QString Path = fFolder.filePath(QStringLiteral("photo.") + Suffix(Kind));
        // Readable is checked first, so formats the build cannot read are never encoded. An empty
        // encoding likewise yields no file.
        const QByteArray Bytes = Readable(Kind) ? Encode(Kind, Stored, Orientation) : QByteArray();
        if (Bytes.isEmpty())
            return QString();
        TTestTree::Write(Path, Bytes);
        return Path;
    }

    static QImage Filled(int Width, int Height, Qt::GlobalColor Colour)
    {
        QImage Image(Width, Height, QImage::Format_RGB32);
        Image.fill(Colour);
        return Image;
    }

    // A 640 x 480 red picture whose embedded thumbnail is blue and 160 x 120.
    QString RedHeifWithBlueThumbnail(const QString &Name)
    {
        const QString Path = fFolder.filePath(Name);
        TTestTree::Write(Path, TTestPhotos::Heif(Filled(640, 480, Qt::red), false, 1, Filled(160, 120, Qt::blue)));
        return Path;
    }

    static bool Readable(TFixture Kind)
    {
        const TPhotoFormat Format = FormatOf(Kind);
        // None covers JPEG and PNG, which need no optional decoder and always count as readable.
        return Format == TPhotoFormat::None || TPhotoFormats::IsAvailable(Format);
    }

    // Shared by all slots; each test writes under its own file name.
    QTemporaryDir fFolder;
};

QTEST_GUILESS_MAIN(TestPhotoDecoders)
#include "tst_PhotoDecoders.moc"
