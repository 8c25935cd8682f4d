/*
 * Checks TStateUpdater, which reads Tidymoor.ini in the data folder into TPreferences::Current and
 * its recent-folder list, and writes them back. The cases cover a full write with defaults on
 * first save, reading with the current values as defaults, range checks on album mode, and MRU
 * ordering, merging, limit and renumbering. They also cover escaping '=', writing the window
 * placement within the same save, second instances that keep changes in memory, saves that wait
 * for start-up, and a settings path that cannot be read. Each case gets a fresh data folder.
 * Restart acts as a new run over it.
 */
#include "app/TdMod.h"
#include "app/TStateUpdater.h"
#include "common/TAppState.h"
#include "common/TPreferences.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestStateUpdater : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TdMod> fModule;
    std::unique_ptr<TStateUpdater> fUpdater;
    TScriptedMessageService *fBoxes = nullptr;

    // The data folder is fDir's path plus '/', so this is where the updater keeps its settings
    // file.
    QString SettingsPath() const { return fDir->filePath(QStringLiteral("Tidymoor.ini")); }

    // A fresh run over the same data folder.
    TStateUpdater &Restart()
    {
        // The updater is dropped before its module is replaced, since it was built on that module.
        fUpdater.reset();
        fModule = std::make_unique<TdMod>();
        fUpdater = std::make_unique<TStateUpdater>(*fModule);
        // Preferences are global, so they are set back to defaults and any later values can only
        // come from the file.
        TPreferences::Current() = TPreferences();
        return *fUpdater;
    }

    void StartWith(const QByteArray &Settings)
    {
        TTestTree::Write(SettingsPath(), Settings);
        QVERIFY(Restart().RetrieveCoreSettings().Ok());
    }

private slots:
    void init()
    {
        fDir = std::make_unique<QTemporaryDir>();
        TAppState &State = TAppState::Instance();
        State.DataFolder = fDir->path() + QLatin1Char('/');
        State.SecondInstance = false;
        State.StartupFinished = true;
        fBoxes = &TScriptedMessageService::InstallNew();
        Restart();
    }

    void cleanup()
    {
        fUpdater.reset();
        fModule.reset();
        fDir.reset();
    }

    void aFirstSaveWritesEverySettingWithItsDefault()
    {
        QVERIFY(fUpdater->RetrieveCoreSettings().Ok());
        QVERIFY(fUpdater->MRUList().isEmpty());
        QVERIFY(TPreferences::Current() == TPreferences());
        fUpdater->UpdateMRU(QStringLiteral("/home/u/"));
        // One change writes every section with its default value, in this exact order and layout.
        // Nothing is told to the user.
        QCOMPARE(TTestTree::Read(SettingsPath()),
                 QByteArray("[Audio]\nMuted=0\n\n[MRU]\n0=/home/u/\n\n[SettingsGenBehavior]\nUseRecycleBin=1\n"
                            "ConfirmDeletions=1\nMaintainLog=1\nConsiderFinalDir=0\nTrapMediaKeys=0\n\n"
                            "[SettingsPreviewBehavior]\nTreatAsText=0\nChgDefTxtHandler=0\nSVGAsText=0\n"
                            "WordWrap=0\n\n[AdditionalFeatures]\nDarkMode=0\n\n[SettingsMediaBehavior]\n"
                            "RepeatMedia=0\nAlbumModeSetting=3\n"));
        QVERIFY(fBoxes->Texts().isEmpty());
    }

    void preferencesSurviveARestart()
    {
        fUpdater->RetrieveCoreSettings();
        TPreferences Changed;
        Changed.UseRecycle = false;
        Changed.ConfirmDelete = false;
        Changed.MaintainLog = false;
        Changed.ConsiderFinalDirOnly = true;
        Changed.TrapMediaKeys = true;
        Changed.TreatAsText = true;
        Changed.LoadDefTextHandlerOnDBLClick = true;
        Changed.DisplaySVGCode = true;
        Changed.AlbumMode = amVideo;
        Changed.DarkMode = true;
        Changed.WordWrap = true;
        Changed.RepeatMedia = true;
        Changed.Muted = true;
        TPreferences::Current() = Changed;
        QVERIFY(fUpdater->HardenedUpdateCoreSettings().Ok());

        QVERIFY(Restart().RetrieveCoreSettings().Ok());
        QVERIFY(TPreferences::Current() == Changed);
        TdMod Fresh;
        // StoredDarkMode on a fresh module reads the saved value from disk.
        QVERIFY(TStateUpdater(Fresh).StoredDarkMode());
    }

    void storedValuesAreReadWithTheCurrentStateAsDefault()
    {
        TPreferences::Current().TreatAsText = true;
        TPreferences::Current().UseRecycle = false;
        // Absent keys keep the current values set just above. "no" reads as false, "junk" falls
        // back to the default (true), and 2 reads as amBoth.
        TTestTree::Write(SettingsPath(), "[SettingsGenBehavior]\nConfirmDeletions=no\nMaintainLog=junk\n"
                                          "[SettingsMediaBehavior]\nAlbumModeSetting=2\n");
        fUpdater->RetrieveCoreSettings();
        const TPreferences &Read = TPreferences::Current();
        QVERIFY(Read.TreatAsText);  // absent: kept
        QVERIFY(!Read.UseRecycle);  // absent: kept
        QVERIFY(!Read.ConfirmDelete);
        QVERIFY(Read.MaintainLog);  // unreadable: the default
        QCOMPARE(Read.AlbumMode, amBoth);
    }

    void albumModeOutsideItsRangeReadsAsNone_data()
    {
        QTest::addColumn<QByteArray>("Stored");
        QTest::newRow("too big") << QByteArray("4");
        QTest::newRow("negative") << QByteArray("-1");
        QTest::newRow("not a number") << QByteArray("Video");
    }

    void albumModeOutsideItsRangeReadsAsNone()
    {
        QFETCH(QByteArray, Stored);
        TPreferences::Current().AlbumMode = amNone;
        StartWith("[SettingsMediaBehavior]\nAlbumModeSetting=" + Stored + "\n");
        // Each row (4, -1, or text) reads as amNone.
        QCOMPARE(TPreferences::Current().AlbumMode, amNone);
    }

    void recentFoldersMoveToTheFrontAndCompareExactly()
    {
        fUpdater->RetrieveCoreSettings();
        QSignalSpy Changed(fUpdater.get(), &TStateUpdater::MRUListChanged);
        // Trace: blank and whitespace-only paths are ignored. "/b" becomes "/b/", and "/a//x/.."
        // becomes "/a/". Case and the space in "/b /" make distinct entries. A repeat moves to the
        // front. Ten calls minus the two ignored ones give 8 signals.
        for (const char *Path : {"/a/", "/data/", "/Data/", "/b /", "/b/", "/data/", "  ", "", "/b", "/a//x/.."})
            fUpdater->UpdateMRU(QString::fromUtf8(Path));
        QCOMPARE(fUpdater->MRUList(), QStringList({"/a/", "/b/", "/data/", "/b /", "/Data/"}));
        QCOMPARE(Changed.count(), 8);

        // The first folder again changes nothing and writes nothing.
        QVERIFY(QFile::remove(SettingsPath()));
        // "/a" is the front entry once normalised, so there is no signal and no write: the removed
        // file stays absent.
        fUpdater->UpdateMRU(QStringLiteral("/a"));
        QCOMPARE(Changed.count(), 8);
        QVERIFY(!QFile::exists(SettingsPath()));
    }

    void aFolderStoredInTwoFormsIsOneEntry()
    {
        // "/home/me" and "/home/me/" are one folder. The first position wins, and the entry is
        // kept with the trailing slash.
        StartWith("[MRU]\n0=/home/me\n1=/data/\n2=/home/me/\n3=/data\n");
        QCOMPARE(fUpdater->MRUList(), QStringList({"/home/me/", "/data/"}));
    }

    void theTwentySixthFolderDropsTheOldest()
    {
        fUpdater->RetrieveCoreSettings();
        // After 26 additions the list holds MaxMRU entries from /f26/ down to /f2/, so /f1/ was
        // dropped. That makes the limit 25, and the limit still holds after a reload.
        for (int i = 1; i <= 26; ++i)
            fUpdater->UpdateMRU(QStringLiteral("/f%1/").arg(i));
        QCOMPARE(fUpdater->MRUList().size(), TStateUpdater::MaxMRU);
        QCOMPARE(fUpdater->MRUList().first(), QStringLiteral("/f26/"));
        QCOMPARE(fUpdater->MRUList().last(), QStringLiteral("/f2/"));

        Restart().RetrieveCoreSettings();
        QCOMPARE(fUpdater->MRUList().size(), TStateUpdater::MaxMRU);
        QCOMPARE(fUpdater->MRUList().last(), QStringLiteral("/f2/"));
    }

    void gapsInTheStoredListCloseUp()
    {
        // Keys 0, 3 and 7 keep their order. Key 25 lies past the 25 slots (0 to 24) and is
        // dropped. A save renumbers the rest to 0, 1 and 2.
        StartWith("[MRU]\n0=/zero/\n3=/three/\n7=/seven/\n25=/beyond/\n");
        QCOMPARE(fUpdater->MRUList(), QStringList({"/zero/", "/three/", "/seven/"}));
        QVERIFY(fUpdater->HardenedUpdateCoreSettings().Ok());
        Restart();
        TIniStorage &Ini = fModule->jvSettingsWriter;
        // The settings writer is bound directly, so the saved keys are read without going through
        // RetrieveCoreSettings.
        fModule->SetINIFileName(Ini);
        QCOMPARE(Ini.Keys(QStringLiteral("MRU")), QStringList({"0", "1", "2"}));
        QCOMPARE(Ini.ReadString(QStringLiteral("MRU"), QStringLiteral("2")), QStringLiteral("/seven/"));
    }

    void equalsSignsAreEscapedInTheFile()
    {
        fUpdater->RetrieveCoreSettings();
        fUpdater->UpdateMRU(QStringLiteral("/x=y/a==b/"));
        // Each '=' is written as {eq}, including two in a row, and is turned back into '=' on
        // reading, for MRU entries and the backdrop alike.
        QVERIFY(TTestTree::Read(SettingsPath()).contains("\n0=/x{eq}y/a{eq}{eq}b/\n"));
        Restart().RetrieveCoreSettings();
        QCOMPARE(fUpdater->MRUList(), QStringList({"/x=y/a==b/"}));

        StartWith("[Backdrops]\nMusicPlayer=/pics/k{eq}v.png\n");
        QCOMPARE(fUpdater->MusicPlayerBackdrop(), QStringLiteral("/pics/k=v.png"));
    }

    void theWindowPlacementIsStoredWithTheSave()
    {
        fUpdater->RetrieveCoreSettings();
        // PlacementSaveDue fires inside the save. A listener that writes geometry into INIWriter
        // gets it into the same write, leaving no unsaved changes behind.
        connect(fUpdater.get(), &TStateUpdater::PlacementSaveDue, this, [this] {
            fUpdater->INIWriter().WriteString(QStringLiteral("FormState"), QStringLiteral("Geometry"),
                                              QStringLiteral("AAA"));
        });
        fUpdater->UpdateMRU(QStringLiteral("/a/"));
        QVERIFY(TTestTree::Read(SettingsPath()).contains("[FormState]\nGeometry=AAA\n"));
        QVERIFY(!fModule->HasUnsavedChanges());
    }

    void aSecondInstanceKeepsItsChangesInMemory()
    {
        const QByteArray Original("[MRU]\n0=/first/\n\n[SettingsGenBehavior]\nUseRecycleBin=1\n");
        StartWith(Original);
        // The file was loaded as a first instance, then the role switches. Preference and MRU
        // changes stay in memory: the list changes and FlushAll succeeds, yet the file keeps its
        // original bytes.
        TAppState::Instance().SecondInstance = true;
        TPreferences::Current().UseRecycle = false;
        fUpdater->UpdateMRU(QStringLiteral("/second/"));
        QCOMPARE(fUpdater->MRUList(), QStringList({"/second/", "/first/"}));
        QVERIFY(fModule->FlushAll());
        QCOMPARE(TTestTree::Read(SettingsPath()), Original);
    }

    void savesBeforeStartUpHasFinishedWaitForIt()
    {
        // Before start-up finishes, UpdateMRU still changes the list, but only emits SaveRequested
        // once and writes no file.
        TAppState::Instance().StartupFinished = false;
        fUpdater->RetrieveCoreSettings();
        QSignalSpy Requested(fUpdater.get(), &TStateUpdater::SaveRequested);
        fUpdater->UpdateMRU(QStringLiteral("/home/u/"));
        QCOMPARE(fUpdater->MRUList(), QStringList({"/home/u/"}));
        QVERIFY(!QFile::exists(SettingsPath()));
        QCOMPARE(Requested.count(), 1);
    }

    void anUnreadableSettingsFileIsLeftAlone()
    {
        // A folder at the settings path makes it unreadable. The error names the path and says
        // saving is off for the run, the preferences stay at their defaults, and even a shutdown
        // flush leaves the folder as it is.
        QVERIFY(QDir().mkpath(SettingsPath()));
        const QString Error = fUpdater->RetrieveCoreSettings().ErrorString();
        QVERIFY2(Error.contains(SettingsPath()) && Error.contains("will not be saved during this run"),
                 qPrintable(Error));
        QVERIFY(TPreferences::Current() == TPreferences());
        fUpdater->UpdateMRU(QStringLiteral("/a/"));
        fModule->FlushAtShutdown();
        QVERIFY(QFileInfo(SettingsPath()).isDir());
    }

    void resettingWarningsForgetsTheMarks()
    {
        StartWith("[Warnings]\nSelVsCheckedShown=1\n\n[Audio]\nMuted=1\n");
        // ResetWarnings erases the Warnings section and keeps the others.
        fUpdater->ResetWarnings();
        QVERIFY(fModule->FlushAll());
        QCOMPARE(TTestTree::Read(SettingsPath()), QByteArray("[Audio]\nMuted=1\n"));
    }
};

QTEST_GUILESS_MAIN(TestStateUpdater)
#include "tst_TStateUpdater.moc"
