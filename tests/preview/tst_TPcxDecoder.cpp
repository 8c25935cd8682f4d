/*
 * Builds PCX files from known pictures with PcxSamples::Encode and checks that TPcxDecoder::Decode
 * gives the same picture back, and that each damaged file fails with one exact message. Decode
 * returns a TResult carrying either an Image or a non-empty Error. The layout test also checks
 * Size and HasSignature on the same bytes. Each data slot adds rows that QtTest runs one at a time
 * through its matching slot, which reads them back with QFETCH.
 */
#include "PcxSamples.h"
#include "preview/TPcxDecoder.h"

#include <QtTest>

class TestTPcxDecoder : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the bits per plane, the number of planes, whether the lines are run-length
    // encoded, and whether the sample keeps to black and white, so the 1-bit row only has two
    // colours to store.
    void decodesEveryLayout_data()
    {
        QTest::addColumn<int>("Bits");
        QTest::addColumn<int>("Planes");
        QTest::addColumn<bool>("Rle");
        QTest::addColumn<bool>("BlackAndWhite");
        QTest::newRow("1 bit") << 1 << 1 << true << true;
        QTest::newRow("16 colours in 4 planes") << 1 << 4 << true << false;
        QTest::newRow("16 colours, 4 bits") << 4 << 1 << true << false;
        QTest::newRow("256 colours") << 8 << 1 << true << false;
        QTest::newRow("256 colours, not encoded") << 8 << 1 << false << false;
        QTest::newRow("24 bits") << 8 << 3 << true << false;
    }

    void decodesEveryLayout()
    {
        QFETCH(int, Bits);
        QFETCH(int, Planes);
        QFETCH(bool, Rle);
        QFETCH(bool, BlackAndWhite);
        // An odd width leaves padding at the end of each line.
        const QImage Expected = PcxSamples::FewColours(21, 7, BlackAndWhite);
        const QByteArray File = PcxSamples::Encode(Expected, Bits, Planes, Rle);
        const TPcxDecoder::TResult Result = TPcxDecoder::Decode(File);
        QVERIFY2(Result.Error.isEmpty(), qPrintable(Result.Error));
        QCOMPARE(Result.Image.size(), Expected.size());
        // Converting to RGB32 compares the colours whatever pixel format the decoder returned.
        QCOMPARE(Result.Image.convertToFormat(QImage::Format_RGB32), Expected);
        QCOMPARE(TPcxDecoder::Size(File), Expected.size());
        // HasSignature is expected to be true exactly for the encoded rows, so the unencoded
        // 256-colour file still decodes but is not recognised by its signature.
        QVERIFY(TPcxDecoder::HasSignature(File) == Rle);
    }

    void aRunGoesOnIntoTheNextLine()
    {
        QImage Two(2, 2, QImage::Format_RGB32);
        Two.fill(qRgb(9, 8, 7));
        // Width 2 at 8 bits gives two bytes per line, so the four-byte run spliced in below fills
        // both lines; the first 128 bytes are the header and the last 769 are the palette block
        // kept from the encoded file.
        QByteArray File = PcxSamples::Encode(Two, 8, 1);
        // Header, then one run of four bytes of index 0 for both lines, then the palette.
        File = File.left(128) + QByteArray("\xC4\x00", 2) + File.right(769);
        const TPcxDecoder::TResult Result = TPcxDecoder::Decode(File);
        QVERIFY2(Result.Error.isEmpty(), qPrintable(Result.Error));
        // Pixel (1, 1) lies on the second line, so it only gets the picture's colour if the
        // decoder carries the run on past the end of the first line.
        QCOMPARE(Result.Image.pixel(1, 1), qRgb(9, 8, 7));
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("File");
        QTest::addColumn<QString>("Error");
        const QByteArray Good = PcxSamples::Encode(PcxSamples::FewColours(40, 30), 8, 3);
        // Each patch overwrites as many bytes as it is given at the header offset, working on its
        // own copy, so every row starts from the same good file.
        const auto Patched = [&Good](int Offset, const QByteArray &Bytes) {
            QByteArray Copy = Good;
            Copy.replace(Offset, Bytes.size(), Bytes);
            return Copy;
        };
        QTest::newRow("empty") << QByteArray() << "not a PCX file";
        QTest::newRow("short header") << Good.left(100) << "not a PCX file";
        QTest::newRow("wrong maker") << Patched(0, "\x0B") << "not a PCX file";
        QTest::newRow("unknown version") << Patched(1, "\x09") << "unknown PCX version or encoding";
        QTest::newRow("unknown encoding") << Patched(2, "\x02") << "unknown PCX version or encoding";
        QTest::newRow("end before start") << Patched(4, QByteArray("\x50\x00", 2)) << "the PCX header gives no picture size";
        QTest::newRow("2 bits") << Patched(3, "\x02") << "PCX pictures with 2 bits in 3 planes are not supported";
        QTest::newRow("lines too short") << Patched(66, QByteArray("\x04\x00", 2))
                                         << "the PCX lines are shorter than the picture is wide";
        // Width, height and line length are all set very high together, so the size limit refuses
        // the file rather than the line length check.
        QTest::newRow("too large") << Patched(8, "\xFF\x3F\xFF\xFF").replace(66, 2, "\xFF\xFF") << "the PCX picture is too large";
        QTest::newRow("truncated") << Good.left(Good.size() / 2) << "the PCX file ends early";
        // The header followed by a run byte with no value byte after it.
        QTest::newRow("run cut off") << Good.left(128) + "\xC5" << "the PCX file ends early";
        const QByteArray Indexed = PcxSamples::Encode(PcxSamples::FewColours(40, 30), 8, 1);
        // Cutting the last 769 bytes drops the palette block that an 8-bit picture in one plane
        // needs.
        QTest::newRow("palette missing") << Indexed.left(Indexed.size() - 769) << "the PCX palette is missing";
    }

    void refusesBadFiles()
    {
        QFETCH(QByteArray, File);
        QFETCH(QString, Error);
        const TPcxDecoder::TResult Result = TPcxDecoder::Decode(File);
        // Every refused file gives a null image along with its message.
        QVERIFY(Result.Image.isNull());
        QCOMPARE(Result.Error, Error);
    }
};

QTEST_GUILESS_MAIN(TestTPcxDecoder)
#include "tst_TPcxDecoder.moc"
