/*
 * Tests FileSize and HumanReadableFileSize. With an empty path the second argument is formatted;
 * with a path the file on disk is measured and the argument is 0. A table covers unit thresholds
 * from bytes to TB, and one test checks that the decimal point follows the locale. Real files of
 * exact sizes in a temporary folder, plus one missing name, cover sizes read from disk.
 */
#include "preview/FileSize.h"

#include <QtTest>

class TestFileSize : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so fixture files persist across slots and are removed with
    // it.
    QTemporaryDir fDir;

    QString MakeFile(const QString &Name, qint64 Size)
    {
        QFile File(fDir.filePath(Name));
        // resize extends the new file to exactly Size bytes without writing data. Failing here
        // aborts the run, since every later check would measure the wrong file.
        if (!File.open(QIODevice::WriteOnly) || !File.resize(Size))
            qFatal("cannot create the fixture file");
        return File.fileName();
    }

private slots:
    void humanReadableFileSize_data()
    {
        QTest::addColumn<qint64>("Size");
        QTest::addColumn<QString>("Expected");
        QTest::newRow("1 byte") << qint64(1) << "1 bytes";
        QTest::newRow("1023") << qint64(1023) << "1023 bytes";
        // 1024 is the first KB value; units step by powers of 1024 and are shown with two
        // decimals.
        QTest::newRow("1024") << qint64(1024) << "1.00 KB";
        // 1048575 is 1024 * 1024 - 1. It stays in KB as 1023.999..., which rounds to 1024.00
        // instead of moving up to MB.
        QTest::newRow("1048575") << qint64(1048575) << "1024.00 KB";
        // 1572864 / 1048576 = 1.5, shown as 1.50 MB.
        QTest::newRow("1572864") << qint64(1572864) << "1.50 MB";
        QTest::newRow("1 GB") << (qint64(1) << 30) << "1.00 GB";
        // 5 << 39 is 5 * 2^39, which is 2.5 * 2^40, so 2.50 TB.
        QTest::newRow("2.5 TB") << (qint64(5) << 39) << "2.50 TB";
        // There is no unit above TB, so 3000 * 2^40 stays as 3000.00 TB.
        QTest::newRow("beyond TB stays TB") << (qint64(3000) << 40) << "3000.00 TB";
    }
    void humanReadableFileSize()
    {
        QFETCH(qint64, Size);
        QFETCH(QString, Expected);
        QCOMPARE(HumanReadableFileSize(QString(), Size), Expected);
    }

    void humanReadableFileSizeUsesTheDecimalPointButNoGroupSeparator()
    {
        const QLocale Saved;
        // setDefault is process-wide. The old locale is restored before QCOMPARE, because a failed
        // compare returns early and would leave German formatting for later slots.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString Text = HumanReadableFileSize(QString(), 1048575);
        QLocale::setDefault(Saved);
        // The German comma appears as the decimal mark, but 1024 gets no thousands separator.
        QCOMPARE(Text, QStringLiteral("1024,00 KB"));
    }

    void sizesOfFilesOnDisk()
    {
        // An existing empty file reads as "0 bytes", while the missing file below reads as "Empty"
        // with the same 0 argument.
        QCOMPARE(HumanReadableFileSize(MakeFile(QStringLiteral("empty"), 0), 0), QStringLiteral("0 bytes"));
        const QString Big = MakeFile(QStringLiteral("big"), 1572864);
        QCOMPARE(FileSize(Big), qint64(1572864));
        QCOMPARE(HumanReadableFileSize(Big, 0), QStringLiteral("1.50 MB"));
        // -1 marks a path that cannot be measured.
        QCOMPARE(FileSize(fDir.filePath(QStringLiteral("missing"))), qint64(-1));
        QCOMPARE(HumanReadableFileSize(fDir.filePath(QStringLiteral("missing")), 0), QStringLiteral("Empty"));
    }
};

QTEST_GUILESS_MAIN(TestFileSize)
#include "tst_FileSize.moc"
