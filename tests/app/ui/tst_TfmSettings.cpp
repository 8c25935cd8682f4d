/*
 * Tests the Preferences dialog on its own, without a main window: its tabs and captions, how it
 * maps TPreferences to controls and back, which clicks mark the ini for updating or the current
 * item for redrawing, and what Execute writes. Each test builds a module, a state updater reading
 * the core settings, and a dialog on top of that updater, in this order. Key presses reach the
 * dialog through focus and QTest::keyClick, and warning texts are caught by the scripted message
 * service. TAppState flags such as StartupFinished and SecondInstance are set per test to steer
 * the dialog.
 */
#include "app/TdMod.h"
#include "app/TStateUpdater.h"
#include "app/ui/TfmSettings.h"
#include "common/TAppState.h"
#include "common/TPreferences.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestTree.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// Expected text of the box shown when the log option is switched off; compared word for word.
const QString Caution = QStringLiteral(
    "Caution: Turning off this option will make it much more difficult for us to report the meaning of "
    "errors that occur during file transport operations...");
// Expected text of the box shown when the Recycle Bin option is switched off.
const QString RecycleNote =
    QStringLiteral("Note that you will not be able to undo file/folder deletions if you disable this option");
} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TdMod> fModule;
    std::unique_ptr<TStateUpdater> fUpdater;
    std::unique_ptr<TfmSettings> fDialog;
    TScriptedMessageService *fBoxes = nullptr;

    QString SettingsPath() const { return fDir->filePath(QStringLiteral("Tidymoor.ini")); }

    // Finds a radio button in the album mode group by its visible caption; returns nullptr when no
    // caption matches, so a misspelled caption fails at the use.
    QRadioButton *AlbumModeButton(const QString &Caption) const
    {
        for (QRadioButton *Button : fDialog->rgAlbumMode->findChildren<QRadioButton *>())
            if (Button->text() == Caption)
                return Button;
        return nullptr;
    }

    // Runs the dialog as the menu command does, working it by keys while it is up.
    void ExecuteWith(const std::function<void()> &Keys)
    {
        // Queued before Execute so that it runs within the modal loop, while the dialog is visible
        // and registered as the current modal dialog.
        QTimer::singleShot(0, fDialog.get(), [this, Keys] {
            QVERIFY(fDialog->isVisible());
            QCOMPARE(TAppState::Instance().CurrentModalDialog.data(), fDialog.get());
            Keys();
            // Escape is the only way out here: closing applies the changes, and the checks after
            // Execute then see them.
            QTest::keyClick(fDialog.get(), Qt::Key_Escape); // closes and applies: there is no Cancel
        });
        fDialog->Execute();
        QVERIFY(!fDialog->isVisible());
        QVERIFY(TAppState::Instance().CurrentModalDialog.isNull());
    }

private slots:
    void init()
    {
        fDir = std::make_unique<QTemporaryDir>();
        TAppState &State = TAppState::Instance();
        State.DataFolder = fDir->path() + QLatin1Char('/');
        // Clicks are ignored until start-up has finished, so most tests need this set.
        State.StartupFinished = true;
        State.SecondInstance = false;
        // Starts each test from default preferences, since the dialog's defaults decide which
        // clicks switch an option off.
        TPreferences::Current() = TPreferences();
        fBoxes = &TScriptedMessageService::InstallNew();
        fModule = std::make_unique<TdMod>();
        fUpdater = std::make_unique<TStateUpdater>(*fModule);
        fUpdater->RetrieveCoreSettings();
        fDialog = std::make_unique<TfmSettings>(*fUpdater);
    }

    // Torn down in reverse order of construction, since the dialog was built on the updater and
    // the updater on the module.
    void cleanup()
    {
        fDialog.reset();
        fUpdater.reset();
        fModule.reset();
        fDir.reset();
    }

    // One row per check box across the three tabs; each row also rechecks the tab titles and the
    // dialog-wide buttons.
    void showsItsThreeTabsAndEveryControl_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Caption");
        QTest::newRow("recycle") << "cbUseRecycle" << "Use Recycle Bin for deletions";
        QTest::newRow("confirm") << "cbConfirmDelete" << "Confirm deletions (when the Recycle Bin isn't used)";
        QTest::newRow("log") << "cbMaintainLog" << "Maintain a log of file operations";
        QTest::newRow("final dir") << "cbConsiderFinalDirOnly"
                                   << "Consider only deepest folder name when sorting folders (i.e., ignore "
                                      "drive letters, etc)";
        QTest::newRow("media keys") << "cbTrapMediaKeys"
                                    << "Trap media keyboard keys (Pause/Play, Previous Track, Next Track)";
        QTest::newRow("as text") << "cbTreatAsText" << "Treat unknown file types as text";
        QTest::newRow("text editor") << "cbLoadDefTextHandlerOnDBLClick"
                                     << "Use default text editor to open known text files (when double-clicked) "
                                        "instead of the app registered for that file type (e.g., Excel for "
                                        "'spreadsheet.csv')";
        QTest::newRow("svg") << "cbDisplaySVGCode" << "Display SVG code instead of rendering it";
        QTest::newRow("dark") << "cbDarkMode" << "&Dark Mode";
    }

    void showsItsThreeTabsAndEveryControl()
    {
        QFETCH(QString, Name);
        QFETCH(QString, Caption);
        QCOMPARE(fDialog->windowTitle(), QStringLiteral("Tidymoor - Preferences"));
        QCOMPARE(fDialog->pgcSettings->count(), 3);
        QCOMPARE(fDialog->pgcSettings->tabText(0), QStringLiteral("General Behavior"));
        QCOMPARE(fDialog->pgcSettings->tabText(1), QStringLiteral("Preview Behavior"));
        QCOMPARE(fDialog->pgcSettings->tabText(2), QStringLiteral("Additional Features"));
        auto *Box = fDialog->findChild<QCheckBox *>(Name);
        QVERIFY(Box);
        QCOMPARE(Box->text(), Caption);
        QCOMPARE(fDialog->btnReset->text(), QStringLiteral("&Reset"));
        QVERIFY(fDialog->btnOk->isDefault());
        // The frame offers no close button; Escape and OK are the only ways to close.
        QVERIFY(!(fDialog->windowFlags() & Qt::WindowCloseButtonHint));
    }

    void loadsAndHandsBackThePreferences()
    {
        TPreferences Stored;
        Stored.UseRecycle = false;
        Stored.AlbumMode = amBoth;
        // WordWrap and Muted have no control in the dialog, yet Preferences must give them back
        // unchanged, so the dialog keeps what it was loaded with and overwrites only what it
        // shows.
        Stored.WordWrap = true; // not in the dialog: passed through
        Stored.Muted = true;
        fDialog->LoadFrom(Stored);
        QVERIFY(!fDialog->cbUseRecycle->isChecked());
        QVERIFY(AlbumModeButton(QStringLiteral("Both"))->isChecked());
        QVERIFY(fDialog->Preferences() == Stored);

        fDialog->cbDarkMode->setChecked(true);
        AlbumModeButton(QStringLiteral("Audio"))->setChecked(true);
        TPreferences Expected = Stored;
        Expected.DarkMode = true;
        Expected.AlbumMode = amAudio;
        QVERIFY(fDialog->Preferences() == Expected);
    }

    // Redraw tells whether the click should flag the current item for redrawing; Message is the
    // box expected, empty when none. Log and Recycle Bin are on by default, so their first click
    // switches them off and warns.
    void clicksMarkWhatNeedsDoing_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<bool>("Redraw");
        QTest::addColumn<QString>("Message");
        QTest::newRow("log off") << "cbMaintainLog" << false << Caution;
        QTest::newRow("recycle off") << "cbUseRecycle" << false << RecycleNote;
        QTest::newRow("confirm off") << "cbConfirmDelete" << false << QString();
        QTest::newRow("as text on") << "cbTreatAsText" << true << QString();
        QTest::newRow("svg on") << "cbDisplaySVGCode" << true << QString();
        QTest::newRow("dark on") << "cbDarkMode" << true << QString();
        QTest::newRow("media keys on") << "cbTrapMediaKeys" << false << QString();
    }

    void clicksMarkWhatNeedsDoing()
    {
        QFETCH(QString, Name);
        QFETCH(bool, Redraw);
        QFETCH(QString, Message);
        fDialog->show();
        QVERIFY(!fDialog->UpdateININeeded());
        auto *Box = fDialog->findChild<QCheckBox *>(Name);
        Box->setFocus();
        QTest::keyClick(Box, Qt::Key_Space);
        QVERIFY(fDialog->UpdateININeeded());
        QCOMPARE(fDialog->RedrawOfCurrentItemNeeded(), Redraw);
        // With the default boxes, a click on the log option records exactly the Caution text and
        // nothing else.
        QCOMPARE(fBoxes->Texts(), Message.isEmpty() ? QStringList() : QStringList{Message});

        // Switching it back on says nothing more.
        QTest::keyClick(Box, Qt::Key_Space);
        QCOMPARE(fBoxes->Texts().size(), Message.isEmpty() ? 0 : 1);

        // Showing the dialog again starts with nothing to do.
        fDialog->hide();
        fDialog->show();
        QVERIFY(!fDialog->UpdateININeeded());
        QVERIFY(!fDialog->RedrawOfCurrentItemNeeded());
    }

    // Picking an album mode must mark the ini for updating but must not ask for the current item
    // to be redrawn.
    void theAlbumModeCountsAsAChangeWithoutRedraw()
    {
        fDialog->show();
        fDialog->pgcSettings->setCurrentIndex(1);
        AlbumModeButton(QStringLiteral("Video"))->setFocus();
        QTest::keyClick(AlbumModeButton(QStringLiteral("Video")), Qt::Key_Space);
        QVERIFY(AlbumModeButton(QStringLiteral("Video"))->isChecked());
        QVERIFY(fDialog->UpdateININeeded());
        QVERIFY(!fDialog->RedrawOfCurrentItemNeeded());
    }

    void clicksBeforeStartUpHasFinishedAreIgnored()
    {
        TAppState::Instance().StartupFinished = false;
        fDialog->show();
        // The key press does not even toggle the box, so nothing is marked and no warning appears.
        QTest::keyClick(fDialog->cbMaintainLog, Qt::Key_Space);
        QVERIFY(!fDialog->cbMaintainLog->isChecked());
        QVERIFY(!fDialog->UpdateININeeded());
        QVERIFY(fBoxes->Texts().isEmpty());
    }

    void resetForgetsTheWarningMarksWithoutCountingAsAChange()
    {
        // The warning marks are written before the module is rebuilt, so the new module reads them
        // from disk.
        TTestTree::Write(SettingsPath(), "[Warnings]\nSelVsCheckedShown=1\nLgFileSizeLoadWarning=1\n");
        fModule = std::make_unique<TdMod>();
        // The old dialog goes before the updater it was built on is replaced.
        fDialog.reset();
        fUpdater = std::make_unique<TStateUpdater>(*fModule);
        fUpdater->RetrieveCoreSettings();
        fDialog = std::make_unique<TfmSettings>(*fUpdater);
        fDialog->show();
        QTest::keyClick(fDialog->btnReset, Qt::Key_Space);
        QCOMPARE(fBoxes->Texts(), QStringList({"Warning messages have been reset"}));
        // Reset clears the warning marks in the writer directly, so it must not count as a
        // preference change.
        QVERIFY(!fDialog->UpdateININeeded());
        QVERIFY(!fModule->jvSettingsWriter.SectionExists(QStringLiteral("Warnings")));
        QVERIFY(fModule->jvSettingsWriter.IsDirty()); // reaches the disk at the next idle moment
    }

    void changesMadeInTheDialogSurviveARestart()
    {
        ExecuteWith([this] {
            fDialog->pgcSettings->setCurrentIndex(2);
            fDialog->cbDarkMode->setFocus();
            QTest::keyClick(fDialog->cbDarkMode, Qt::Key_Space);
        });
        // After Execute the dialog has applied the change to the current preferences and written
        // it to the ini at once.
        QVERIFY(TPreferences::Current().DarkMode);
        QVERIFY(TTestTree::Read(SettingsPath()).contains("[AdditionalFeatures]\nDarkMode=1\n"));

        // Defaults are restored first, so the final check can only pass by reading the file back.
        TPreferences::Current() = TPreferences();
        TdMod NextRun;
        TStateUpdater NextUpdater(NextRun);
        NextUpdater.RetrieveCoreSettings();
        QVERIFY(TPreferences::Current().DarkMode);
    }

    // With nothing changed, Execute must not create the settings file at all.
    void closingWithoutChangesWritesNothing()
    {
        ExecuteWith([] {});
        QVERIFY(!QFile::exists(SettingsPath()));
    }

    // A second instance applies the change for its own run but creates no settings file.
    void aSecondInstanceAppliesChangesWithoutWritingThem()
    {
        TAppState::Instance().SecondInstance = true;
        ExecuteWith([this] {
            fDialog->cbUseRecycle->setFocus();
            QTest::keyClick(fDialog->cbUseRecycle, Qt::Key_Space);
        });
        QVERIFY(!TPreferences::Current().UseRecycle);
        QVERIFY(!QFile::exists(SettingsPath()));
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_TfmSettings.moc"
