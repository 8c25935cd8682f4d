/*
 * Tests how preferences and recent folders behave in the running main window, checking what
 * reaches the settings file in a temporary data folder. Each test builds a fresh TfmMain through
 * Start, works it by menu commands and key presses, and reads the ini back with TTestTree. Because
 * TAppState and TPreferences::Current are process-wide singletons, Start and init reset them
 * before every window. Scripted message boxes stand in for real ones, so their texts can be
 * compared instead of blocking the run.
 */
#include "app/TdMod.h"
#include "app/TIdleProcessor.h"
#include "app/TMainCommands.h"
#include "app/TStateUpdater.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TfmSettings.h"
#include "app/ui/TMainActions.h"
#include "common/TAppState.h"
#include "common/TPreferences.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using TCommand = TMainCommands::TCommand;

// The settings as the user meets them in the main window.
class TestMainWindowSettings : public QObject
{
    Q_OBJECT

private:
    // A fresh folder per test, pointed to by TAppState::DataFolder, so no test sees another's ini.
    std::unique_ptr<QTemporaryDir> fDataFolder;
    std::unique_ptr<TfmMain> fWindow;
    // Points at the service installed in init; it records every message text shown.
    TScriptedMessageService *fBoxes = nullptr;

    QString SettingsPath() const { return fDataFolder->filePath(QStringLiteral("Tidymoor.ini")); }
    // As the recent folders keep it.
    QString Home() const { return QDir::homePath() + QLatin1Char('/'); }
    QMenu *RecentMenu() const { return fWindow->Actions().Menu(TMainCommands::TMenu::RecentFolders); }

    // Resets the singleton state left by the previous test, then waits until the window's first
    // idle pass has run, since settings are only stored from there.
    void Start(bool SecondInstance = false)
    {
        TAppState &State = TAppState::Instance();
        State.SecondInstance = SecondInstance;
        State.StartupFinished = false;
        // Without this, a preference ticked in an earlier test would still be in force.
        TPreferences::Current() = TPreferences();
        fWindow = std::make_unique<TfmMain>();
        fWindow->show();
        QTRY_VERIFY(fWindow->Idle().FirstIdleDone());
    }

    void Close()
    {
        fWindow->close();
        fWindow.reset();
    }

    // Opens Edit > Preferences and ticks a check box by keys.
    void TickInPreferences(const QString &Name, int Tab)
    {
        // The dialog already exists as a top-level widget before the command runs, so it is found
        // there rather than created.
        TfmSettings *Dialog = nullptr; // a window of its own, owned by the main window
        for (QWidget *Window : QApplication::topLevelWidgets())
            if (auto *Settings = qobject_cast<TfmSettings *>(Window))
                Dialog = Settings;
        QVERIFY(Dialog);
        // The key presses are queued before the command is triggered, so they run inside the
        // dialog's own event loop while it is shown; by the time trigger returns the dialog must
        // have closed again.
        QTimer::singleShot(0, Dialog, [Dialog, Name, Tab] {
            Dialog->pgcSettings->setCurrentIndex(Tab);
            auto *Box = Dialog->findChild<QCheckBox *>(Name);
            Box->setFocus();
            QTest::keyClick(Box, Qt::Key_Space);
            QTest::keyClick(Dialog->btnOk, Qt::Key_Return);
        });
        fWindow->Actions().Action(TCommand::mniPreferences)->trigger();
        QVERIFY(!Dialog->isVisible());
    }

private slots:
    void init()
    {
        fDataFolder = std::make_unique<QTemporaryDir>();
        TAppState::Instance().DataFolder = fDataFolder->path() + QLatin1Char('/');
        fBoxes = &TScriptedMessageService::InstallNew();
    }

    void cleanup()
    {
        if (fWindow)
            Close();
        fDataFolder.reset();
    }

    // The stored file is polled for rather than read at once, because it is written at an idle
    // moment after start-up.
    void aFirstStartStoresTheHomeFolderAndTheDefaults()
    {
        Start();
        QCOMPARE(fWindow->StateUpdater().MRUList(), QStringList{Home()});
        QCOMPARE(RecentMenu()->actions().size(), 1);
        QCOMPARE(RecentMenu()->actions().first()->data().toString(), Home());
        QTRY_VERIFY(TTestTree::Read(SettingsPath()).contains("[SettingsMediaBehavior]"));
        const QByteArray Settings = TTestTree::Read(SettingsPath());
        // On a first start the list of recent folders holds the home folder only, with its
        // trailing slash, as entry 0.
        QVERIFY(Settings.contains("[MRU]\n0=" + Home().toUtf8() + "\n"));
        QVERIFY(Settings.contains("UseRecycleBin=1\nConfirmDeletions=1\nMaintainLog=1\n"));
        QVERIFY(Settings.contains("AlbumModeSetting=3\n"));
    }

    void preferencesChangedInTheDialogAreSavedAndTheWindowFollows()
    {
        Start();
        TickInPreferences(QStringLiteral("cbDarkMode"), 2);
        QVERIFY(TPreferences::Current().DarkMode);
        QVERIFY(TTestTree::Read(SettingsPath()).contains("DarkMode=1"));
        Close();
        // The next run starts dark before the window is first drawn.
        TdMod Fresh;
        QVERIFY(TStateUpdater(Fresh).StoredDarkMode());
    }

    // The folder exists when the window loads the list and is removed only afterwards, so picking
    // it from the menu must show the message, drop it from list and menu, and write the shorter
    // list.
    void aRecentFolderThatVanishedLeavesTheList()
    {
        QTemporaryDir Gone;
        const QString GonePath = Gone.path() + QLatin1Char('/');
        TTestTree::Write(SettingsPath(), "[MRU]\n0=" + Home().toUtf8() + "\n1=" + GonePath.toUtf8() + "\n");
        Start();
        QCOMPARE(fWindow->StateUpdater().MRUList(), QStringList({Home(), GonePath}));
        Gone.remove();
        RecentMenu()->actions().at(1)->trigger();
        QTRY_COMPARE(fBoxes->Texts(), QStringList{"That path is no longer valid"});
        QCOMPARE(fWindow->StateUpdater().MRUList(), QStringList{Home()});
        QCOMPARE(RecentMenu()->actions().size(), 1);
        QVERIFY(!TTestTree::Read(SettingsPath()).contains(GonePath.toUtf8()));
    }

    // A second instance may change preferences for its own run, but the bytes already in the file
    // must stay as they were; only a FormState section may follow them.
    void aSecondInstanceLeavesTheFirstInstancesSettingsAlone()
    {
        const QByteArray Original("[MRU]\n0=" + Home().toUtf8() + "\n\n[SettingsGenBehavior]\nUseRecycleBin=1\n");
        TTestTree::Write(SettingsPath(), Original);
        Start(true);
        TickInPreferences(QStringLiteral("cbUseRecycle"), 0);
        QVERIFY(!TPreferences::Current().UseRecycle); // in force for this run
        Close();
        const QByteArray After = TTestTree::Read(SettingsPath());
        QVERIFY(After.startsWith(Original)); // only the window placement was added
        QVERIFY(After.mid(Original.size()).contains("[FormState]"));
        QVERIFY(!After.mid(Original.size()).contains("[SettingsGenBehavior]"));
    }
};

QTEST_MAIN(TestMainWindowSettings)
#include "tst_TfmMainSettings.moc"
