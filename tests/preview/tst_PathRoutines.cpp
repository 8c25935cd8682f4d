/*
 * Tests the path helpers. NormalizePath adds a trailing slash and can upper-case ASCII letters.
 * IsArchive checks a path's last extension or a bare extension. IsExistingFile tells files,
 * including dangling links, from folders and links to folders. ResolveTypedFolder resolves a typed
 * folder against a current folder or the home folder, and DesktopFolder is empty until the folder
 * exists. The file size formatting checks are repeated here against the same temporary folder.
 */
#include "preview/FileSize.h"
#include "preview/PathRoutines.h"

#include <QtTest>

#include <unistd.h>

class TestPathRoutines : public QObject
{
    Q_OBJECT

private:
    // Shared by all slots; fixtures and links created here are removed with the test object.
    QTemporaryDir fDir;

    QString MakeFile(const QString &Name, qint64 Size)
    {
        QFile File(fDir.filePath(Name));
        if (!File.open(QIODevice::WriteOnly) || !File.resize(Size))
            qFatal("cannot create the fixture file");
        return File.fileName();
    }

private slots:
    void normalizePath_data()
    {
        QTest::addColumn<QString>("Path");
        QTest::addColumn<bool>("Upper");
        QTest::addColumn<QString>("Expected");
        // An empty path stays empty instead of becoming "/".
        QTest::newRow("empty stays empty") << QString() << false << QString();
        QTest::newRow("root stays root") << "/" << false << "/";
        QTest::newRow("adds the slash") << "/home/ann" << false << "/home/ann/";
        QTest::newRow("keeps the slash") << "/home/ann/" << false << "/home/ann/";
        // Only ASCII letters are upper-cased, so ß is left as it is, and the trailing slash is
        // still added.
        QTest::newRow("upper-cases ASCII only") << "/tmp/straße" << true << "/TMP/STRAßE/";
    }
    void normalizePath()
    {
        QFETCH(QString, Path);
        QFETCH(bool, Upper);
        QFETCH(QString, Expected);
        QCOMPARE(NormalizePath(Path, Upper), Expected);
    }

    void isArchive_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<bool>("ExtOnly");
        QTest::addColumn<bool>("Expected");
        // Text of only blanks is not an archive.
        QTest::newRow("blank") << " \t" << false << false;
        QTest::newRow("zip path") << "/tmp/photos.zip" << false << true;
        // The extension is upper-cased before the lookup, so ".Tar" matches.
        QTest::newRow("upper-cases the path's extension") << "/tmp/a.Tar" << false << true;
        // Only the last extension, "gz", is checked.
        QTest::newRow("last extension counts") << "/tmp/a.tar.gz" << false << true;
        // The whole extension must match, so "zipx" is not taken as zip.
        QTest::newRow("whole extension only") << "/tmp/a.zipx" << false << false;
        QTest::newRow("no extension") << "/tmp/zip" << false << false;
        // Only the file name's extension counts, never a folder in the path.
        QTest::newRow("folder named like an extension") << "/tmp/7z/readme" << false << false;
        QTest::newRow("bare extension") << "XZ" << true << true;
        // With ExtOnly the text is compared as given, with no upper-casing, so "XZ" matches and
        // "xz" does not.
        QTest::newRow("bare extension taken as given") << "xz" << true << false;
        QTest::newRow("bare text extension") << "TXT" << true << false;
    }
    void isArchive()
    {
        QFETCH(QString, Text);
        QFETCH(bool, ExtOnly);
        QFETCH(bool, Expected);
        QCOMPARE(IsArchive(Text, ExtOnly), Expected);
    }

    void isExistingFileTellsFilesFromFolders()
    {
        const QString File = MakeFile(QStringLiteral("plain.txt"), 3);
        QVERIFY(QDir(fDir.path()).mkdir(QStringLiteral("sub")));
        // QFile::link takes the target first: "dangling" points at "gone", which never exists.
        QVERIFY(QFile::link(fDir.filePath(QStringLiteral("gone")), fDir.filePath(QStringLiteral("dangling"))));
        QVERIFY(QFile::link(fDir.filePath(QStringLiteral("sub")), fDir.filePath(QStringLiteral("tosub"))));
        QVERIFY(IsExistingFile(File));
        // A link whose target is missing still counts as an existing file.
        QVERIFY(IsExistingFile(fDir.filePath(QStringLiteral("dangling"))));
        QVERIFY(!IsExistingFile(fDir.filePath(QStringLiteral("sub"))));
        // A link to a folder counts as a folder, so for a live link the answer follows its target.
        QVERIFY(!IsExistingFile(fDir.filePath(QStringLiteral("tosub"))));
        QVERIFY(!IsExistingFile(fDir.filePath(QStringLiteral("missing"))));
        // An empty path is never an existing file.
        QVERIFY(!IsExistingFile(QString()));
    }

    void resolveTypedFolder_data()
    {
        QTest::addColumn<QString>("Typed");
        QTest::addColumn<QString>("Expected");
        // Doubled slashes and ".." are resolved and the trailing slash is dropped.
        QTest::newRow("absolute, cleaned") << "/usr//share/../lib/" << "/usr/lib";
        QTest::newRow("root stays root") << "/" << "/";
        // Relative names are joined to the second argument, here "/srv/data".
        QTest::newRow("relative to the current folder") << "docs/old" << "/srv/data/docs/old";
        QTest::newRow("parent") << ".." << "/srv";
        // Leading and trailing blanks are kept as part of the folder name, not trimmed.
        QTest::newRow("blanks belong to the name") << " x " << "/srv/data/ x ";
        // A leading "~" expands to QDir::homePath().
        QTest::newRow("home") << "~/Music" << QDir::homePath() + "/Music";
    }
    void resolveTypedFolder()
    {
        QFETCH(QString, Typed);
        QFETCH(QString, Expected);
        QCOMPARE(ResolveTypedFolder(Typed, QStringLiteral("/srv/data")), Expected);
    }

    // The first check expects no Desktop folder in the home folder. mkdir then creates it, and
    // QVERIFY fails if it was already there.
    void desktopFolderIsEmptyUntilItExists()
    {
        QCOMPARE(DesktopFolder(), QString());
        QVERIFY(QDir::home().mkdir(QStringLiteral("Desktop")));
        QCOMPARE(DesktopFolder(), QDir::homePath() + QStringLiteral("/Desktop"));
    }

    // The same table as the FileSize tests, run against HumanReadableFileSize from FileSize.h,
    // which is included above.
    void humanReadableFileSize_data()
    {
        QTest::addColumn<qint64>("Size");
        QTest::addColumn<QString>("Expected");
        QTest::newRow("1 byte") << qint64(1) << "1 bytes";
        QTest::newRow("1023") << qint64(1023) << "1023 bytes";
        QTest::newRow("1024") << qint64(1024) << "1.00 KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024.00 KB";
        QTest::newRow("1572864") << qint64(1572864) << "1.50 MB";
        QTest::newRow("1 GB") << (qint64(1) << 30) << "1.00 GB";
        QTest::newRow("2.5 TB") << (qint64(5) << 39) << "2.50 TB";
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
        // The default locale is saved and restored before QCOMPARE, because a failed compare
        // returns early.
        const QLocale Saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString Text = HumanReadableFileSize(QString(), 1048575);
        QLocale::setDefault(Saved);
        QCOMPARE(Text, QStringLiteral("1024,00 KB"));
    }

    void sizesOfFilesOnDisk()
    {
        // An existing empty file gives "0 bytes", while a missing one gives "Empty".
        QCOMPARE(HumanReadableFileSize(MakeFile(QStringLiteral("empty"), 0), 0), QStringLiteral("0 bytes"));
        const QString Big = MakeFile(QStringLiteral("big"), 1572864);
        QCOMPARE(FileSize(Big), qint64(1572864));
        QCOMPARE(HumanReadableFileSize(Big, 0), QStringLiteral("1.50 MB"));
        QCOMPARE(FileSize(fDir.filePath(QStringLiteral("missing"))), qint64(-1));
        QCOMPARE(HumanReadableFileSize(fDir.filePath(QStringLiteral("missing")), 0), QStringLiteral("Empty"));
    }
};

QTEST_GUILESS_MAIN(TestPathRoutines)
#include "tst_PathRoutines.moc"
