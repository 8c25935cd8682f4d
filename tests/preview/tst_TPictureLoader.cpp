/*
 * Checks TPictureLoader. Its static Decode reads a file into a TDecodedPicture, which holds the
 * image to show, the upright full size and an error. Load does the same work in the background,
 * returns an id, and emits Loaded with that id and the picture. Errors name their source before a
 * dash, such as TPcxDecoder or QImageReader. Test pictures are written into one temporary folder
 * kept for the whole run.
 */
#include "PcxSamples.h"
#include "preview/TPictureLoader.h"
#include "support/TTestPictures.h"
#include "support/TTestTree.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

bool IsRed(QRgb Pixel)
{
    // The bounds are loose because JPEG compression shifts the colours of the red half.
    return qRed(Pixel) > 200 && qBlue(Pixel) < 60;
}

} // namespace

class TestTPictureLoader : public QObject
{
    Q_OBJECT

private slots:
    void turnsPhotosUprightByTheirOrientation()
    {
        const QImage Landscape = TTestPictures::HalfRedHalfBlue(80, 40);
        // The turned file carries orientation 6, so decoding turns it a quarter turn: the 80x40
        // picture becomes 40x80, and FullSize gives the upright size too.
        TTestTree::Write(fFolder.filePath("turned.jpg"), TTestPictures::Jpeg(Landscape, 6));
        TTestTree::Write(fFolder.filePath("plain.jpg"), TTestPictures::Jpeg(Landscape));

        const TDecodedPicture Turned = TPictureLoader::Decode(fFolder.filePath("turned.jpg"), QSize());
        QCOMPARE(Turned.Image.size(), QSize(40, 80));
        QCOMPARE(Turned.FullSize, QSize(40, 80));
        QVERIFY(IsRed(Turned.Image.pixel(20, 10)));   // the left half went to the top
        QVERIFY(!IsRed(Turned.Image.pixel(20, 70)));
        const TDecodedPicture Plain = TPictureLoader::Decode(fFolder.filePath("plain.jpg"), QSize());
        QCOMPARE(Plain.Image.size(), QSize(80, 40));
    }

    void decodesNoLargerThanWanted()
    {
        TTestTree::Write(fFolder.filePath("big.jpg"),
                          TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(800, 400), 6));
        // The 800x400 picture stands upright as 400x800; fitting it in 100x100 keeps the ratio, so
        // the height limits it to 100 and the width follows as 50.
        const TDecodedPicture Picture = TPictureLoader::Decode(fFolder.filePath("big.jpg"), QSize(100, 100));
        QCOMPARE(Picture.FullSize, QSize(400, 800));
        QCOMPARE(Picture.Image.size(), QSize(50, 100));
        QVERIFY(IsRed(Picture.Image.pixel(25, 10)));

        // A picture smaller than the area stays as it is; a drawing is rendered at the area's size.
        TTestTree::Write(fFolder.filePath("small.jpg"), TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(20, 10)));
        QCOMPARE(TPictureLoader::Decode(fFolder.filePath("small.jpg"), QSize(100, 100)).Image.size(), QSize(20, 10));
        TTestTree::Write(fFolder.filePath("a.svg"),
                          "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'><rect width='10' height='20' fill='red'/></svg>");
        // The drawing is 10x20, so filling a 100x100 area at the same ratio gives 50x100.
        QCOMPARE(TPictureLoader::Decode(fFolder.filePath("a.svg"), QSize(100, 100)).Image.size(), QSize(50, 100));
    }

    void readsPcxThroughItsOwnDecoder()
    {
        const QImage Expected = PcxSamples::FewColours(30, 20);
        const QByteArray File = PcxSamples::Encode(Expected, 8, 3);
        TTestTree::Write(fFolder.filePath("a.pcx"), File);
        // A 24-bit PCX decodes to the same picture it was made from, and a cut-off copy reports
        // the decoder's own message.
        QCOMPARE(TPictureLoader::Decode(fFolder.filePath("a.pcx"), QSize()).Image, Expected);
        TTestTree::Write(fFolder.filePath("cut.pcx"), File.left(200));
        QCOMPARE(TPictureLoader::Decode(fFolder.filePath("cut.pcx"), QSize()).Error,
                 QStringLiteral("TPcxDecoder - the PCX file ends early"));
    }

    void saysWhyAPictureCannotBeShown()
    {
        TTestTree::Write(fFolder.filePath("a.wmf"), QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(40, '\0'));
        QCOMPARE(TPictureLoader::Decode(fFolder.filePath("a.wmf"), QSize()).Error,
                 QStringLiteral("WMF - no library on this system reads WMF pictures"));
        TTestTree::Write(fFolder.filePath("junk.png"), QByteArray(100, 'j'));
        const TDecodedPicture Junk = TPictureLoader::Decode(fFolder.filePath("junk.png"), QSize());
        QVERIFY(Junk.Image.isNull());
        // A file Qt cannot read gives a null image, with Qt's own message after the QImageReader
        // prefix.
        QVERIFY2(Junk.Error.startsWith(QLatin1String("QImageReader - ")), qPrintable(Junk.Error));
    }

    void onlyTheNewestLoadIsReported()
    {
        // Widths 1600 to 1605 tell the six pictures apart, so the one reported can be matched to
        // the last request.
        for (int i = 0; i < 6; ++i)
            TTestTree::Write(fFolder.filePath(QStringLiteral("%1.jpg").arg(i)),
                              TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(1600 + i, 1200)));
        TPictureLoader Loader;
        QSignalSpy Loaded(&Loader, &TPictureLoader::Loaded);
        quint64 Last = 0;
        for (int i = 0; i < 6; ++i)
            Last = Loader.Load(fFolder.filePath(QStringLiteral("%1.jpg").arg(i)), QSize());
        QVERIFY(Loaded.wait(5000));
        // The extra wait gives any superseded load time to report late, which would make the count
        // larger than one.
        QTest::qWait(200);
        QCOMPARE(Loaded.size(), 1);
        QCOMPARE(Loaded.first().first().toULongLong(), Last);
        // The signal carries the id first and the picture last, and width 1605 marks the sixth
        // file.
        QCOMPARE(Loaded.first().last().value<TDecodedPicture>().Image.width(), 1605);
        QVERIFY(Loader.DecodesRun() <= 3); // two may have started before they were superseded
    }

private:
    QTemporaryDir fFolder;
};

QTEST_MAIN(TestTPictureLoader)
#include "tst_TPictureLoader.moc"
