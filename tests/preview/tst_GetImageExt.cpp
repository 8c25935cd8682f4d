/*
 * Tests GetImageExt, which names a file's image type from its first bytes and falls back to the
 * upper-cased extension when no known signature matches. Each row writes the given head bytes
 * under the given name in a fresh temporary folder. Content beats a wrong extension, but where
 * content and extension agree, the extension's own spelling is kept. A name with no extension, or
 * a bare dot, gives an empty type even with recognisable content.
 */
#include "preview/GetImageExt.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestGetImageExt : public QObject
{
    Q_OBJECT

private slots:
    void tellsTheTypeByContent_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QByteArray>("Head");
        QTest::addColumn<QString>("Type");
        // The explicit length is needed because the bytes contain NULs, and QByteArray(const char
        // *) would stop at the first one. The same holds for the other rows given a length.
        const QByteArray Png("\x89PNG\r\n\x1A\n\0\0", 10);
        const QByteArray Jpeg("\xFF\xD8\xFF\xE0", 4);
        QTest::newRow("png content, png name") << QStringLiteral("a.png") << Png << QStringLiteral("PNG");
        // JPEG content under a .png name is reported as JPG, so content decides over the name.
        QTest::newRow("jpeg content, png name") << QStringLiteral("a.png") << Jpeg << QStringLiteral("JPG");
        // When the extension is another spelling of the detected type, that spelling is kept and
        // upper-cased: "Jfif" becomes "JFIF".
        QTest::newRow("jpeg spelled jpeg") << QStringLiteral("a.jpeg") << Jpeg << QStringLiteral("JPEG");
        QTest::newRow("jpeg spelled jfif") << QStringLiteral("a.Jfif") << Jpeg << QStringLiteral("JFIF");
        QTest::newRow("gif in a jpg") << QStringLiteral("a.jpg") << QByteArray("GIF89a") << QStringLiteral("GIF");
        QTest::newRow("tiff, big endian") << QStringLiteral("a.tiff") << QByteArray("MM\0*", 4) << QStringLiteral("TIFF");
        // TIFF-structured content under a raw-camera extension keeps the extension, NEF, rather
        // than TIFF.
        QTest::newRow("camera raw, tiff inside") << QStringLiteral("a.nef") << QByteArray("MM\0*", 4) << QStringLiteral("NEF");
        // TIFF content under a .bmp name gives TIF, while the row with a .tiff name keeps TIFF.
        QTest::newRow("tif in a bmp") << QStringLiteral("a.bmp") << QByteArray("II*\0", 4) << QStringLiteral("TIF");
        QTest::newRow("bmp") << QStringLiteral("a.dat") << QByteArray("BM") << QStringLiteral("BMP");
        QTest::newRow("placeable wmf") << QStringLiteral("a.dat") << QByteArray("\xD7\xCD\xC6\x9A", 4) << QStringLiteral("WMF");
        // Two different heads both map to WMF.
        QTest::newRow("wmf") << QStringLiteral("a.dat") << QByteArray("\x01\x00\x09\x00\x00\x03", 6) << QStringLiteral("WMF");
        QTest::newRow("ico") << QStringLiteral("a.dat") << QByteArray("\0\0\1\0", 4) << QStringLiteral("ICO");
        QTest::newRow("pcx in a png") << QStringLiteral("a.png") << QByteArray("\x0A\x05\x01\x08", 4) << QStringLiteral("PCX");
        // This row and the next differ from the PCX row above only in their second or third byte,
        // and neither is taken as PCX. More than the first byte decides, and the type falls back
        // to the name.
        QTest::newRow("pcx maker, unknown version") << QStringLiteral("a.png") << QByteArray("\x0A\x07\x01", 3) << QStringLiteral("PNG");
        QTest::newRow("not encoded: no signature") << QStringLiteral("a.png") << QByteArray("\x0A\x05\x00", 3) << QStringLiteral("PNG");
        QTest::newRow("no signature") << QStringLiteral("a.webp") << QByteArray("RIFF") << QStringLiteral("WEBP");
        // A head too short for any signature falls back to the extension instead of failing.
        QTest::newRow("short file") << QStringLiteral("a.png") << QByteArray("\x89P") << QStringLiteral("PNG");
        // JPEG content still gives an empty type when the name has no extension.
        QTest::newRow("no extension") << QStringLiteral("README") << Jpeg << QStringLiteral("");
        QTest::newRow("bare dot") << QStringLiteral("README.") << Jpeg << QStringLiteral("");
    }

    void tellsTheTypeByContent()
    {
        QFETCH(QString, Name);
        QFETCH(QByteArray, Head);
        QFETCH(QString, Type);
        // A fresh folder per row, so each row's file is removed when the row ends.
        QTemporaryDir Folder;
        QFile File(Folder.filePath(Name));
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(Head);
        // Closing flushes the bytes before GetImageExt opens the file to read them.
        File.close();
        QCOMPARE(GetImageExt(File.fileName()), Type);
    }
};

QTEST_GUILESS_MAIN(TestGetImageExt)
#include "tst_GetImageExt.moc"
