/*
 * Tests path helpers on Linux paths: trailing-slash normalisation, recognising archives by
 * extension, telling files from folders through symlinks, resolving a typed folder against a
 * current folder or home, and locating the desktop folder. Table-driven slots feed each helper its
 * cases; the file-system tests build their tree in a temporary directory, and the desktop test
 * uses the home folder that the test run sets up.
 */
#include "common/PathRoutines.h"
#include "support/TTestTree.h"

#include <QtTest>

#include <unistd.h>

class TestPathRoutines : public QObject
{
    Q_OBJECT

private:
    // A single temporary folder for the whole test object; the file tests create their entries in
    // it.
    QTemporaryDir fDir;

private slots:
    void normalizePath_data()
    {
        QTest::addColumn<QString>("Path");
        QTest::addColumn<bool>("Upper");
        QTest::addColumn<QString>("Expected");
        QTest::newRow("empty stays empty") << QString() << false << QString();
        QTest::newRow("root stays root") << "/" << false << "/";
        QTest::newRow("adds the slash") << "/home/ann" << false << "/home/ann/";
        QTest::newRow("keeps the slash") << "/home/ann/" << false << "/home/ann/";
        // Only ASCII letters are upper-cased, so "ß" stays as it is while the rest becomes upper
        // case.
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
        QTest::newRow("blank") << " \t" << false << false;
        QTest::newRow("zip path") << "/tmp/photos.zip" << false << true;
        // The extension of a path is upper-cased before it is looked up, so ".Tar" matches.
        QTest::newRow("upper-cases the path's extension") << "/tmp/a.Tar" << false << true;
        QTest::newRow("last extension counts") << "/tmp/a.tar.gz" << false << true;
        QTest::newRow("whole extension only") << "/tmp/a.zipx" << false << false;
        QTest::newRow("no extension") << "/tmp/zip" << false << false;
        QTest::newRow("folder named like an extension") << "/tmp/7z/readme" << false << false;
        QTest::newRow("bare extension") << "XZ" << true << true;
        // A bare extension is compared as given, so lower-case "xz" does not match while "XZ"
        // does.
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

    // A symlink counts by what it is, not what it points to: a dangling link is a file, while a
    // link to a folder is not, and neither is an empty path.
    void isExistingFileTellsFilesFromFolders()
    {
        const QString File = fDir.filePath(QStringLiteral("plain.txt"));
        TTestTree::Write(File, "abc");
        QVERIFY(QDir(fDir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(fDir.filePath(QStringLiteral("gone")), fDir.filePath(QStringLiteral("dangling"))));
        QVERIFY(QFile::link(fDir.filePath(QStringLiteral("sub")), fDir.filePath(QStringLiteral("tosub"))));
        QVERIFY(IsExistingFile(File));
        QVERIFY(IsExistingFile(fDir.filePath(QStringLiteral("dangling"))));
        QVERIFY(!IsExistingFile(fDir.filePath(QStringLiteral("sub"))));
        QVERIFY(!IsExistingFile(fDir.filePath(QStringLiteral("tosub"))));
        QVERIFY(!IsExistingFile(fDir.filePath(QStringLiteral("missing"))));
        QVERIFY(!IsExistingFile(QString()));
    }

    void resolveTypedFolder_data()
    {
        QTest::addColumn<QString>("Typed");
        QTest::addColumn<QString>("Expected");
        QTest::newRow("absolute, cleaned") << "/usr//share/../lib/" << "/usr/lib";
        QTest::newRow("root stays root") << "/" << "/";
        // Relative input is joined to "/srv/data" and cleaned, so ".." gives "/srv".
        QTest::newRow("relative to the current folder") << "docs/old" << "/srv/data/docs/old";
        QTest::newRow("parent") << ".." << "/srv";
        // Blanks are not trimmed: they stay part of the folder name.
        QTest::newRow("blanks belong to the name") << " x " << "/srv/data/ x ";
        QTest::newRow("home") << "~/Music" << QDir::homePath() + "/Music";
    }
    void resolveTypedFolder()
    {
        QFETCH(QString, Typed);
        QFETCH(QString, Expected);
        QCOMPARE(ResolveTypedFolder(Typed, QStringLiteral("/srv/data")), Expected);
    }

    // Relies on a home without a Desktop folder, which the temporary home provides; once the
    // folder is made, its path is returned without a trailing slash.
    void desktopFolderIsEmptyUntilItExists()
    {
        QCOMPARE(DesktopFolder(), QString());
        QVERIFY(QDir::home().mkdir(QStringLiteral("Desktop")));
        QCOMPARE(DesktopFolder(), QDir::homePath() + QStringLiteral("/Desktop"));
    }
};

QTEST_GUILESS_MAIN(TestPathRoutines)
#include "tst_PathRoutines.moc"
