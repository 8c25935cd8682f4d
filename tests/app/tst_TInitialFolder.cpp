#include "app/TInitialFolder.h"
#include "common/TDataFolder.h"
#include "support/TWithoutFileRights.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TestInitialFolder : public QObject
{
    Q_OBJECT

private slots:
    void missingFoldersInFrontLeaveTheListThoseBehindStay()
    {
        QTemporaryDir Dir;
        const QString Gone = Dir.filePath(QStringLiteral("gone/"));
        const QString Here = Dir.path() + QLatin1Char('/');
        const QString AlsoGone = Dir.filePath(QStringLiteral("also-gone"));
        const TInitialFolder Initial = TInitialFolder::Choose({Gone, Gone, Here, AlsoGone}, QStringLiteral("/home"));
        QCOMPARE(Initial.Folder, Here);
        QCOMPARE(Initial.DroppedEntries, 2);
        QVERIFY(!Initial.AddToRecent);
    }

    void withNoFolderLeftTheFallbackBecomesRecent()
    {
        const TInitialFolder Initial =
            TInitialFolder::Choose({QStringLiteral("/no/such/folder/")}, QStringLiteral("/home/u"));
        QCOMPARE(Initial.Folder, QStringLiteral("/home/u"));
        QCOMPARE(Initial.DroppedEntries, 1);
        QVERIFY(Initial.AddToRecent);
    }

    void theRootFolderIsAFolder()
    {
        QVERIFY(TInitialFolder::FolderExists(QStringLiteral("/")));
        QVERIFY(!TInitialFolder::FolderExists(QString()));
        QCOMPARE(TInitialFolder::Choose({QStringLiteral("/")}, QStringLiteral("/home")).Folder, QStringLiteral("/"));
    }

    // A folder that exists but cannot be listed says why; as root the test lays
    // down its rights over files for the one check.
    void readErrorSaysWhyAFolderCannotBeListed_data()
    {
        QTest::addColumn<QString>("Case");
        QTest::addColumn<bool>("Readable");
        QTest::newRow("readable") << "readable" << true;
        QTest::newRow("no read permission") << "locked" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("a file") << "file" << false;
    }

    void readErrorSaysWhyAFolderCannotBeListed()
    {
        QFETCH(QString, Case);
        QFETCH(bool, Readable);
        QTemporaryDir Dir;
        const QString Path = Dir.filePath(Case);
        if (Case == "readable" || Case == "locked")
            QVERIFY(QDir().mkdir(Path));
        if (Case == "locked")
            QVERIFY(QFile::setPermissions(Path, QFileDevice::WriteOwner));
        if (Case == "file")
            QVERIFY(QFile(Path).open(QIODevice::WriteOnly));
        const TWithoutFileRights Plain;
        if (Case == "locked" && ::geteuid() == 0 && !Plain.Dropped())
            QSKIP("cannot lay down the rights of root over files here");
        QCOMPARE(TInitialFolder::ReadError(Path).isEmpty(), Readable);
    }

    void dataFolderIsCreatedWithEveryMissingLevel()
    {
        const QString Folder = TDataFolder::Path();
        QCOMPARE(Folder, QDir::homePath() + QStringLiteral("/Documents/Tidymoor/"));
        QDir(QDir::homePath() + QStringLiteral("/Documents")).removeRecursively();
        QCOMPARE(TDataFolder::Prepare(Folder), QString());
        QVERIFY(QFileInfo(Folder).isDir());
        QCOMPARE(TDataFolder::Prepare(Folder), QString());
    }

    void aFileInTheWayIsReportedWithTheFolderName()
    {
        QTemporaryDir Dir;
        QFile Blocker(Dir.filePath(QStringLiteral("Documents")));
        QVERIFY(Blocker.open(QIODevice::WriteOnly));
        Blocker.close();
        const QString Folder = Dir.filePath(QStringLiteral("Documents/Tidymoor/"));
        QCOMPARE(TDataFolder::Prepare(Folder),
                 QStringLiteral("(TfmMain.FormCreate) Can't create ") + Folder + QStringLiteral(" folder"));
    }
};

QTEST_GUILESS_MAIN(TestInitialFolder)
#include "tst_TInitialFolder.moc"
