/*
 * Tests how Rotate turns the profile database Tidymoor_DB.ini into the backups BK1, BK2 and DEL.
 * Also tests what UpdateINIBackups reports when the database cannot be read. Every Rotate call
 * shown returns an empty string, even when the rotation is blocked. TScriptedMessageService
 * records the message boxes, and TAppState's DataFolder is pointed at the temporary folder.
 */
#include "app/TdMod.h"
#include "app/TIniBackups.h"
#include "common/TAppState.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestIniBackups : public QObject
{
    Q_OBJECT

private slots:
    void threeStartsKeepTheThreeLastVersions()
    {
        QTemporaryDir Dir;
        const QString Db = Dir.filePath(QStringLiteral("Tidymoor_DB.ini"));
        const QString Bk1 = Dir.filePath(QStringLiteral("Tidymoor_DB.BK1"));
        const QString Bk2 = Dir.filePath(QStringLiteral("Tidymoor_DB.BK2"));
        const QString Del = Dir.filePath(QStringLiteral("Tidymoor_DB.DEL"));

        // With no database, the folder stays empty.
        QCOMPARE(TIniBackups::Rotate(Db), QString()); // first start: nothing to keep
        QVERIFY(QDir(Dir.path()).entryList(QDir::Files).isEmpty());

        // After four versions, BK1 holds v4, BK2 v3 and DEL v2, and v1 is gone. The database still
        // holds v4, so the newest backup is a copy of it.
        for (const QByteArray Version : {"v1", "v2", "v3", "v4"}) {
            TTestTree::Write(Db, Version);
            QCOMPARE(TIniBackups::Rotate(Db), QString());
        }
        QCOMPARE(TTestTree::Read(Bk1), QByteArray("v4"));
        QCOMPARE(TTestTree::Read(Bk2), QByteArray("v3"));
        QCOMPARE(TTestTree::Read(Del), QByteArray("v2"));
        QCOMPARE(TTestTree::Read(Db), QByteArray("v4"));
    }

    void anOldestBackupThatCannotGoBlocksTheRotationSilently()
    {
        QTemporaryDir Dir;
        const QString Db = Dir.filePath(QStringLiteral("Tidymoor_DB.ini"));
        TTestTree::Write(Db, "new");
        TTestTree::Write(Dir.filePath(QStringLiteral("Tidymoor_DB.BK1")), "b1");
        TTestTree::Write(Dir.filePath(QStringLiteral("Tidymoor_DB.BK2")), "b2");
        // A non-empty folder in the place of ".DEL" cannot be removed as a file.
        QVERIFY(QDir().mkpath(Dir.filePath(QStringLiteral("Tidymoor_DB.DEL/x"))));

        // The rotation stops without touching BK1 or BK2, and no error text is returned.
        QCOMPARE(TIniBackups::Rotate(Db), QString());
        QCOMPARE(TTestTree::Read(Dir.filePath(QStringLiteral("Tidymoor_DB.BK1"))), QByteArray("b1"));
        QCOMPARE(TTestTree::Read(Dir.filePath(QStringLiteral("Tidymoor_DB.BK2"))), QByteArray("b2"));
    }

    // Said as it is: the profiles were not loaded, nothing rotates, and only
    // backups that exist are named.
    void anUnreadableDatabaseIsReportedAndNothingRotates_data()
    {
        QTest::addColumn<bool>("BoundBefore");
        QTest::newRow("bound here") << false;
        QTest::newRow("bound before, as by the main window") << true;
    }

    void anUnreadableDatabaseIsReportedAndNothingRotates()
    {
        QFETCH(bool, BoundBefore);
        QTemporaryDir Dir;
        // DataFolder is set with a trailing slash.
        TAppState::Instance().DataFolder = Dir.path() + QLatin1Char('/');
        // A folder in the place of the ini file makes the database unreadable.
        QVERIFY(QDir().mkpath(Dir.filePath(QStringLiteral("Tidymoor_DB.ini"))));
        TTestTree::Write(Dir.filePath(QStringLiteral("Tidymoor_DB.BK1")), "b1");
        TScriptedMessageService &Boxes = TScriptedMessageService::InstallNew();
        TdMod Module;
        // Loading the folder fails already here, as it does in the main window.
        if (BoundBefore)
            QVERIFY(!Module.SetINIFileName(Module.jvINIWriter).Ok());
        TIniBackups::UpdateINIBackups(Module);
        // Exactly one message is shown, whether or not the module was bound before.
        QCOMPARE(Boxes.Texts().size(), 1);
        const QString Text = Boxes.Texts().first();
        QVERIFY2(Text.startsWith(QStringLiteral("The profile database could not be read, so the profiles were not "
                                                "loaded. Can't read ")
                                 + Dir.path()),
                 qPrintable(Text));
        // The failure is not described as a full disk.
        QVERIFY(!Text.contains(QStringLiteral("out of disk space")));
        QVERIFY(Text.contains(Dir.filePath(QStringLiteral("Tidymoor_DB.BK1"))));
        // Only BK1 exists, so it is the only backup named.
        QVERIFY(!Text.contains(QStringLiteral(".BK2")) && !Text.contains(QStringLiteral(".DEL")));
        QCOMPARE(TTestTree::Read(Dir.filePath(QStringLiteral("Tidymoor_DB.BK1"))), QByteArray("b1"));
        // Nothing was rotated, so BK2 was never created.
        QVERIFY(!QFileInfo::exists(Dir.filePath(QStringLiteral("Tidymoor_DB.BK2"))));
    }

    void aHealthyStartShowsNothing()
    {
        QTemporaryDir Dir;
        TAppState::Instance().DataFolder = Dir.path() + QLatin1Char('/');
        TTestTree::Write(Dir.filePath(QStringLiteral("Tidymoor_DB.ini")), "[P]\nk=1\n");
        TScriptedMessageService &Boxes = TScriptedMessageService::InstallNew();
        TdMod Module;
        TIniBackups::UpdateINIBackups(Module);
        QVERIFY(Boxes.Texts().isEmpty());
        // A readable database is copied to BK1 and its values are loaded into the module.
        QCOMPARE(TTestTree::Read(Dir.filePath(QStringLiteral("Tidymoor_DB.BK1"))), QByteArray("[P]\nk=1\n"));
        QCOMPARE(Module.jvINIWriter.ReadString(QStringLiteral("P"), QStringLiteral("k")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestIniBackups)
#include "tst_TIniBackups.moc"
