/*
 * Checks that TTextLoader::Load decodes a file in each TPreviewEncoding, cuts files over a byte
 * limit and says so in a last line, and reports a file it cannot read. Each row writes its bytes
 * to the same file in a temporary folder, loads it and compares the decoded text with an empty
 * error and no truncation.
 */
#include "preview/TTextLoader.h"
#include "support/TTestTree.h"

#include <QTemporaryDir>
#include <QtTest>

// QFETCH and addColumn need the enum registered as a metatype.
Q_DECLARE_METATYPE(TPreviewEncoding)

class TestTTextLoader : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryEncoding_data()
    {
        QTest::addColumn<QByteArray>("Bytes");
        QTest::addColumn<TPreviewEncoding>("Encoding");
        QTest::addColumn<QString>("Text");
        QTest::newRow("windows-1252 with its 0x80-0x9F")
            << QByteArray("\x80 5, \x93quoted\x94, \x8A\x9F caf\xE9") << TPreviewEncoding::Ansi
            << QStringLiteral("\u20AC 5, \u201Cquoted\u201D, \u0160\u0178 caf\u00E9");
        // The UTF-8 byte order mark at the start is dropped, not shown as a character.
        QTest::newRow("utf-8 without its mark") << QByteArray("\xEF\xBB\xBF\xE2\x82\xAC caf\xC3\xA9")
                                                << TPreviewEncoding::Utf8 << QStringLiteral("\u20AC caf\u00E9");
        QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE\xAC\x20\x0A\x00", 6) << TPreviewEncoding::Utf16LE
                                   << QStringLiteral("\u20AC\n");
        QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\x20\xAC\x00\x41", 6) << TPreviewEncoding::Utf16BE
                                   << QStringLiteral("\u20ACA");
        // With no mark present, the encoding passed in decides the byte order.
        QTest::newRow("utf-16 be without mark") << QByteArray("\x00\x41\x00\x42", 4) << TPreviewEncoding::Utf16BE
                                                << QStringLiteral("AB");
    }

    void readsEveryEncoding()
    {
        QFETCH(QByteArray, Bytes);
        QFETCH(TPreviewEncoding, Encoding);
        QFETCH(QString, Text);
        TTestTree::Write(fFolder.filePath("a.txt"), Bytes);
        const TTextLoader::TResult Result = TTextLoader::Load(fFolder.filePath("a.txt"), Encoding);
        QCOMPARE(Result.Error, QString());
        QCOMPARE(Result.Text, Text);
        QVERIFY(!Result.Truncated);
    }

    void cutsLargeFilesAndSaysSo()
    {
        // "é" takes bytes 9 and 10: the limit of 10 cuts it in half.
        TTestTree::Write(fFolder.filePath("big.log"), QByteArray("12345678\n\xC3\xA9") + QByteArray(3000, 'x'));
        // The file is 9 + 2 + 3000 = 3011 bytes, and 3011 / 1024 rounds to 2.94 KB. The half of é
        // inside the limit is dropped rather than shown as a broken character.
        const TTextLoader::TResult Result = TTextLoader::Load(fFolder.filePath("big.log"), TPreviewEncoding::Utf8, 10);
        QVERIFY(Result.Truncated);
        QCOMPARE(Result.Text, QStringLiteral("12345678\n\n... showing the first 10 bytes of 2.94 KB"));
        // The expected text shows MaxBytes printed as 8 MiB. 200 * 1024 * 1024 bytes print as
        // 200.00 MB, so sizes use 1024-based units.
        QCOMPARE(TTextLoader::TruncationLine(TTextLoader::MaxBytes, 200LL * 1024 * 1024),
                 QStringLiteral("... showing the first 8 MiB of 200.00 MB"));
    }

    void reportsWhatCannotBeRead()
    {
        const TTextLoader::TResult Result = TTextLoader::Load(fFolder.filePath("missing.txt"), TPreviewEncoding::Utf8);
        QVERIFY(!Result.Error.isEmpty());
        QVERIFY(Result.Text.isEmpty());
    }

private:
    // Shared by all rows. Each row overwrites a.txt.
    QTemporaryDir fFolder;
};

QTEST_GUILESS_MAIN(TestTTextLoader)
#include "tst_TTextLoader.moc"
