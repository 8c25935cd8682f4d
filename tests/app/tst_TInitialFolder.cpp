/*
 * Checks how TInitialFolder::Choose picks a start folder from a list of recent folders with a
 * fallback, and how TDataFolder::Prepare creates the data folder or names what blocks it.
 */
#include "app/TInitialFolder.h"
#include "common/TDataFolder.h"

#include <QTemporaryDir>
#include <QtTest>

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
        // Of Gone, Gone, Here, AlsoGone, the two missing entries ahead of Here count as dropped
        // (2). AlsoGone lies behind the chosen folder and is not counted. Here came from the list,
        // so it is not added to recent again.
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
        // An empty path never counts as a folder.
        QVERIFY(!TInitialFolder::FolderExists(QString()));
        QCOMPARE(TInitialFolder::Choose({QStringLiteral("/")}, QStringLiteral("/home")).Folder, QStringLiteral("/"));
    }

    void dataFolderIsCreatedWithEveryMissingLevel()
    {
        const QString Folder = TDataFolder::Path();
        QCOMPARE(Folder, QDir::homePath() + QStringLiteral("/Documents/Tidymoor/"));
        QDir(QDir::homePath() + QStringLiteral("/Documents")).removeRecursively();
        // An empty string means success, and both the Documents and Tidymoor levels must be
        // created. The second call shows that an existing folder also succeeds.
        QCOMPARE(TDataFolder::Prepare(Folder), QString());
        QVERIFY(QFileInfo(Folder).isDir());
        QCOMPARE(TDataFolder::Prepare(Folder), QString());
    }

    void aFileInTheWayIsReportedWithTheFolderName()
    {
        QTemporaryDir Dir;
        // A plain file named Documents stands where the first folder level belongs, so
        // Documents/Tidymoor cannot be made.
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
