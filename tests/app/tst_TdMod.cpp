/*
 * Checks TdMod, which binds its two INI storages through SetINIFileName: jvSettingsWriter to
 * Tidymoor.ini and jvINIWriter to Tidymoor_DB.ini in the data folder. It writes them with FlushAll
 * or FlushAtShutdown. A first instance writes both files whole. A second instance merges only its
 * own allowed changes into the settings file as it currently stands on disk, and never writes the
 * database. Every case gets a fresh temporary data folder.
 */
#include "app/TdMod.h"
#include "common/TAppState.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDataModule : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup, so each case has its own folder.
    QTemporaryDir *fDir = nullptr;

    QString PathOf(const QString &Name) const { return fDir->filePath(Name); }

private slots:
    void init()
    {
        fDir = new QTemporaryDir;
        // The trailing '/' lets the module join file names straight onto the folder.
        TAppState::Instance().DataFolder = fDir->path() + QLatin1Char('/');
        TAppState::Instance().SecondInstance = false;
    }

    void cleanup()
    {
        delete fDir;
        TAppState::Instance().SecondInstance = false;
    }

    void bindsEachStorageToItsFileOnce()
    {
        TTestTree::Write(PathOf(QStringLiteral("Tidymoor.ini")), "[A]\nk=1\n");
        TdMod Module;
        QVERIFY(Module.SetINIFileName(Module.jvSettingsWriter).Ok());
        QVERIFY(Module.SetINIFileName(Module.jvINIWriter).Ok());
        QCOMPARE(Module.jvSettingsWriter.FileName(), PathOf(QStringLiteral("Tidymoor.ini")));
        QCOMPARE(Module.jvINIWriter.FileName(), PathOf(QStringLiteral("Tidymoor_DB.ini")));

        // Binding again keeps the in-memory copy with its unsaved changes.
        Module.jvSettingsWriter.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        // Binding again does not reload the file, which still says k=1, so the unsaved 2 remains.
        QVERIFY(Module.SetINIFileName(Module.jvSettingsWriter).Ok());
        QCOMPARE(Module.jvSettingsWriter.ReadString(QStringLiteral("A"), QStringLiteral("k")),
                 QStringLiteral("2"));

        // A storage the module does not own is refused with this error and left unbound.
        TIniStorage Stranger;
        QCOMPARE(Module.SetINIFileName(Stranger).ErrorString(), QStringLiteral("(SetINIFileName) Invalid TIniStorage passed."));
        QVERIFY(Stranger.FileName().isEmpty());
    }

    void theFirstInstanceWritesBothFilesWhole()
    {
        TdMod Module;
        Module.SetINIFileName(Module.jvSettingsWriter);
        Module.SetINIFileName(Module.jvINIWriter);
        Module.jvSettingsWriter.WriteBool(QStringLiteral("Audio"), QStringLiteral("Muted"), true);
        Module.jvINIWriter.WriteString(QStringLiteral("Profiles"), QStringLiteral("1"), QStringLiteral("x"));
        // Writes mark unsaved changes, and a successful FlushAll clears the mark.
        QVERIFY(Module.HasUnsavedChanges());
        QVERIFY(Module.FlushAll());
        QVERIFY(!Module.HasUnsavedChanges());
        QCOMPARE(TTestTree::Read(PathOf(QStringLiteral("Tidymoor.ini"))), QByteArray("[Audio]\nMuted=1\n"));
        QCOMPARE(TTestTree::Read(PathOf(QStringLiteral("Tidymoor_DB.ini"))), QByteArray("[Profiles]\n1=x\n"));
    }

    void aSecondInstanceChangesOnlyWhatItMayAndKeepsTheFirstInstancesSaves()
    {
        const QString Settings = PathOf(QStringLiteral("Tidymoor.ini"));
        TTestTree::Write(Settings, "[Audio]\nMuted=0\n\n[FormState]\nGeometry=old\n\n[Warnings]\nSelVsCheckedShown=1\n\n"
                        "[DocsShown]\n1.0-EULA=1\n\n[MRU]\n0=/a/\n");
        // The flag is set before the module is built, so Second acts as a second instance.
        TAppState::Instance().SecondInstance = true;
        TdMod Second;
        Second.SetINIFileName(Second.jvSettingsWriter);
        Second.SetINIFileName(Second.jvINIWriter);

        // Meanwhile the first instance saves a new recent folder and a warning mark.
        TTestTree::Write(Settings, "[Audio]\nMuted=0\n\n[FormState]\nGeometry=old\n\n[Warnings]\nSelVsCheckedShown=1\n"
                        "FoldersNotDoneShown=1\n\n[DocsShown]\n1.0-EULA=1\n\n[MRU]\n0=/b/\n1=/a/\n");

        TIniStorage &Ini = Second.jvSettingsWriter;
        Ini.WriteBool(QStringLiteral("Audio"), QStringLiteral("Muted"), true); // not its to write
        Ini.EraseSection(QStringLiteral("MRU"));
        Ini.WriteString(QStringLiteral("FormState"), QStringLiteral("Geometry"), QStringLiteral("new"));
        Ini.WriteString(QStringLiteral("FormState\\PanelSizes"), QStringLiteral("pnlBottomLeft.Width"),
                        QStringLiteral("300"));
        Ini.EraseSection(QStringLiteral("Warnings")); // "reset all warnings" resets the new mark too
        Ini.WriteBool(QStringLiteral("DocsShown"), QStringLiteral("1.0-WHATSNEW"), true);
        Second.jvINIWriter.WriteString(QStringLiteral("Profiles"), QStringLiteral("1"), QStringLiteral("x"));

        // The result keeps Muted=0 and the first instance's MRU (/b/, /a/), since those writes are
        // not its own. Geometry and DocsShown are updated, the whole Warnings section is erased
        // including the newer mark, and the new PanelSizes section is appended at the end. The
        // database file is never created.
        QVERIFY(Second.FlushAll());
        QVERIFY(!Second.HasUnsavedChanges());
        QVERIFY(!QFile::exists(PathOf(QStringLiteral("Tidymoor_DB.ini"))));
        QCOMPARE(TTestTree::Read(Settings),
                 QByteArray("[Audio]\nMuted=0\n\n[FormState]\nGeometry=new\n\n[DocsShown]\n1.0-EULA=1\n"
                            "1.0-WHATSNEW=1\n\n[MRU]\n0=/b/\n1=/a/\n\n[FormState\\PanelSizes]\n"
                            "pnlBottomLeft.Width=300\n"));

        // The next write carries only what changed since the last one.
        TTestTree::Write(Settings, "[FormState]\nGeometry=first\n\n[MRU]\n0=/c/\n");
        Ini.WriteString(QStringLiteral("FormState\\PanelSizes"), QStringLiteral("pnlBottomLeft.Width"),
                        QStringLiteral("310"));
        // The file was replaced again, and only PanelSizes changed since the last flush.
        // Geometry=first and MRU /c/ therefore stay, and earlier changes such as Geometry=new are
        // not applied again.
        QVERIFY(Second.FlushAll());
        QCOMPARE(TTestTree::Read(Settings), QByteArray("[FormState]\nGeometry=first\n\n[MRU]\n0=/c/\n\n"
                                            "[FormState\\PanelSizes]\npnlBottomLeft.Width=310\n"));
    }

    void shutdownWritesWhatItCanAndDropsTheRest()
    {
        // The profile database exists but cannot be read: it must survive untouched.
        QVERIFY(QDir().mkpath(PathOf(QStringLiteral("Tidymoor_DB.ini"))));
        TdMod Module;
        Module.SetINIFileName(Module.jvSettingsWriter);
        // Binding fails because a folder stands at the database path.
        QVERIFY(!Module.SetINIFileName(Module.jvINIWriter).Ok());
        Module.jvSettingsWriter.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
        Module.jvINIWriter.WriteString(QStringLiteral("P"), QStringLiteral("k"), QStringLiteral("v"));
        // FlushAll reports failure when any storage cannot be written.
        QVERIFY(!Module.FlushAll());

        // The shutdown flush writes the settings file, drops the database changes, clears the
        // unsaved mark and leaves the folder in place.
        Module.FlushAtShutdown();
        QVERIFY(!Module.HasUnsavedChanges());
        QCOMPARE(TTestTree::Read(PathOf(QStringLiteral("Tidymoor.ini"))), QByteArray("[A]\nk=v\n"));
        QVERIFY(QFileInfo(PathOf(QStringLiteral("Tidymoor_DB.ini"))).isDir());
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_TdMod.moc"
