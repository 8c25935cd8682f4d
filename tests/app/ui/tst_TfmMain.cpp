/*
 * Drives the main window through start-up, picker views, previews, appearance, splitter limits,
 * closing and restart. Message boxes go to a scripted service installed in init, so their texts
 * can be checked. Start resets the shared application state, optionally as a second instance, and
 * builds a started window through the fixture. cleanup closes and destroys that window, so each
 * test begins fresh. Left and Right reach the working and preview panels, and Action the QAction
 * for a command. AddKeyButtons imitates the key buttons placed in flow panels, so tests can check
 * they are freed.
 */
#include "app/TdMod.h"
#include "app/TIdleProcessor.h"
#include "app/TMainCommands.h"
#include "app/TStateUpdater.h"
#include "app/ui/TAppearance.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TAppState.h"
#include "common/TDataFolder.h"
#include "common/ui/TFlowPanel.h"
#include "platform/TIniStorage.h"
#include "preview/ui/TPreviewPanels.h"
#include "profiles/TDBUpdater.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using TCommand = TMainCommands::TCommand;
using TMainWindowFixture::ResetAppState;

namespace {

// Must match the notice word for word, because tests count how often the scripted service received
// it.
const QString SecondInstanceNotice = QStringLiteral(
    "This application is already running on this machine elsewhere. Any changes you make to "
    "preferences or profiles in this instance (version) of the app will not be saved.");

// Each key gets its own wrapper widget parented to the flow panel, so ChildWidgets on the panel
// counts one per key, e.g. 2 for {"1", "2"}.
void AddKeyButtons(QWidget *FlowPanel, const QStringList &Keys)
{
    for (const QString &Key : Keys) {
        auto *Panel = new QWidget(FlowPanel);
        new QPushButton(Key, Panel);
    }
}

QString SettingsFile()
{
    // Plain concatenation, so this relies on DataFolder ending with a separator.
    return TAppState::Instance().DataFolder + QStringLiteral("Tidymoor.ini");
}

int ChildWidgets(const QWidget *Parent)
{
    // Direct children only, so the buttons inside each wrapper are not counted twice.
    return Parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size();
}

} // namespace

class TestTfmMain : public QObject
{
    Q_OBJECT

private:
    // Set anew in init for each test; holds the texts of boxes the window tried to show.
    TScriptedMessageService *fBoxes = nullptr;
    // Kept in a member so cleanup can close it even when a check fails midway.
    std::unique_ptr<TfmMain> fWindow;

    // A started main window, as the user sees it after start-up.
    TfmMain &Start(bool SecondInstance = false)
    {
        ResetAppState(SecondInstance);
        fWindow = TMainWindowFixture::StartWindow();
        return *fWindow;
    }

    TWorkingPanels &Left() { return fWindow->WorkingPanels(); }
    TPreviewPanels &Right() { return fWindow->PreviewPanels(); }
    QAction *Action(TCommand Command) { return fWindow->Actions().Action(Command); }

private slots:
    void init() { fBoxes = &TScriptedMessageService::InstallNew(); }

    void cleanup()
    {
        if (fWindow)
            fWindow->close();
        fWindow.reset();
    }

    void startUpRunsItsStagesOnceAndOpensFileCommandsAtTheEnd()
    {
        ResetAppState(false);
        // Built directly instead of through Start, so the stages can be watched from Created
        // onward.
        fWindow = std::make_unique<TfmMain>();
        int Moves = 0;
        // Bound before show, so the F7 press at the end proves the handler is reached once the
        // command is enabled.
        fWindow->Actions().Bind(TCommand::actMove, this, [&Moves] { ++Moves; });
        QCOMPARE(fWindow->Stage(), TfmMain::TStage::Created);
        fWindow->show();
        // Activated is reached after showing while the deferred load is still pending, so file
        // commands are still off.
        QTRY_COMPARE(fWindow->Stage(), TfmMain::TStage::Activated);
        QVERIFY(!Action(TCommand::actMove)->isEnabled());

        // An activation before the deferred load has finished (a message box closing,
        // say) must not run the activation work again, which would reset the view.
        fWindow->SetVisiblePanelForPicking(Left().pnlFolderSelector);
        QEvent Activation(QEvent::ActivationChange);
        QApplication::setActiveWindow(fWindow.get());
        QCoreApplication::sendEvent(fWindow.get(), &Activation);
        // The picker is still showing, so the activation work did not run again.
        QCOMPARE(fWindow->LeftPanelShowing(), Left().pnlFolderSelector);
        // Back to the file list, so the load finishes in the normal view.
        fWindow->SetVisiblePanelForPicking(Left().pnlMasterFolderList);

        QTRY_VERIFY(TAppState::Instance().StartupFinished);
        QCOMPARE(fWindow->Stage(), TfmMain::TStage::Loaded);
        QVERIFY(Action(TCommand::actMove)->isEnabled());
        // With no folder given, the load shows the home folder.
        QCOMPARE(fWindow->edtFullFileName()->text(), QDir::homePath());
        QCoreApplication::sendEvent(fWindow.get(), &Activation);
        // A later activation leaves the stage at Loaded.
        QCOMPARE(fWindow->Stage(), TfmMain::TStage::Loaded);

        QTest::keyClick(fWindow.get(), Qt::Key_F7);
        QCOMPARE(Moves, 1);
    }

    void captionMarksASecondInstanceAndItsNoticeShowsOnce()
    {
        TfmMain &First = Start(false);
        QCOMPARE(First.windowTitle(), QStringLiteral("Tidymoor"));
        QVERIFY(!fBoxes->Texts().contains(SecondInstanceNotice));
        // The first window is ended by hand before a second-instance window is built; the
        // framework's cleanup then finds the later one.
        cleanup();

        ResetAppState(true);
        fWindow = std::make_unique<TfmMain>();
        // The marker is in the caption already at construction, before the window is shown.
        QCOMPARE(fWindow->windowTitle(), QStringLiteral("Tidymoor (2ND INSTANCE)"));
        fWindow->show();
        QTRY_VERIFY(fWindow->Idle().FirstIdleDone());
        // Blanks around the file name are trimmed before " - " joins it to the caption.
        fWindow->UpdateFormCaption(QStringLiteral("  holiday.jpg \t"));
        QCOMPARE(fWindow->windowTitle(), QStringLiteral("Tidymoor (2ND INSTANCE) - holiday.jpg"));
        // Another idle pass must not show the notice again, so the count stays at 1.
        fWindow->Idle().Schedule();
        QTest::qWait(20);
        QCOMPARE(fBoxes->Texts().count(SecondInstanceNotice), 1);
    }

    void pickingDisablesEverythingButCancelAndFreesTheButtonsItLeaves()
    {
        TfmMain &Window = Start();
        int Cancels = 0;
        Window.Actions().Bind(TCommand::actCancel, this, [&Cancels] { ++Cancels; });
        int Undos = 0;
        Window.Actions().Bind(TCommand::mniUndo, this, [&Undos] { ++Undos; });
        QVERIFY(Action(TCommand::mniUndo)->isEnabled());

        // In a picker view, file commands, Exit1, Undo and every menu-bar menu go off, while
        // Cancel stays on.
        Window.SetVisiblePanelForPicking(Left().pnlProfileSelector);
        AddKeyButtons(Left().floProfileSelector, {QStringLiteral("1"), QStringLiteral("2")});
        for (TCommand Off : {TCommand::actMove, TCommand::actCopy, TCommand::actDelete, TCommand::actRename,
                             TCommand::actGoUp, TCommand::Exit1, TCommand::mniUndo})
            QVERIFY2(!Action(Off)->isEnabled(), TMainCommands::Info(Off).Name);
        for (QAction *Menu : Window.menuBar()->actions())
            QVERIFY2(!Menu->isEnabled(), qPrintable(Menu->text()));
        QVERIFY(Action(TCommand::actCancel)->isEnabled());
        // Shortcuts of items in a disabled menu must not slip through either.
        QTest::keyClick(&Window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Undos, 0);
        Action(TCommand::actCancel)->trigger();
        QCOMPARE(Cancels, 1);
        // Cancel in a picker returns to the file list.
        QCOMPARE(Window.LeftPanelShowing(), Left().pnlMasterFolderList);
        Window.SetVisiblePanelForPicking(Left().pnlProfileSelector);
        AddKeyButtons(Left().floProfileSelector, {QStringLiteral("1"), QStringLiteral("2")});

        // Entering the panel that already shows keeps its buttons.
        Window.SetVisiblePanelForPicking(Left().pnlProfileSelector);
        QCOMPARE(ChildWidgets(Left().floProfileSelector), 2);

        // Moving to another picker frees the buttons of the one left and disables and hides that
        // panel.
        Window.SetVisiblePanelForPicking(Left().pnlFolderSelector);
        QCOMPARE(ChildWidgets(Left().floProfileSelector), 0);
        QVERIFY(!Left().pnlProfileSelector->isEnabled());
        QVERIFY(!Left().pnlProfileSelector->isVisible());
        QVERIFY(Left().pnlFolderSelector->isVisible());

        // Back in the file list, Ctrl+Z reaches Undo again and every menu is enabled.
        Window.SetVisiblePanelForPicking(Left().pnlMasterFolderList);
        QTest::keyClick(&Window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Undos, 1);
        QVERIFY(Action(TCommand::Exit1)->isEnabled());
        for (QAction *Menu : Window.menuBar()->actions())
            QVERIFY(Menu->isEnabled());
    }

    // With the left area at 300 of 1000, entering a non-browsing view widens it to 540; returning
    // keeps 540; an area already at 600 is left alone.
    void leavingBrowsingWidensANarrowLeftAreaOnce()
    {
        TfmMain &Window = Start();
        Window.resize(1000, 700);
        QSplitter *Split = Window.splBottom();
        Split->setSizes({300, 700});
        // QTRY because the splitter takes the new sizes only once the event loop runs.
        QTRY_COMPARE(Left().width(), 300);

        Window.SetVisiblePanelForPicking(Left().pnlProfileSelector);
        QCOMPARE(Left().width(), 540);
        Window.SetVisiblePanelForPicking(Left().pnlMasterFolderList);
        QCOMPARE(Left().width(), 540);

        Split->setSizes({600, 400});
        Window.SetVisiblePanelForPicking(Left().pnlEditProfile);
        QCOMPARE(Left().width(), 600);
    }

    void enteringAnotherViewClearsThePreviewAndMovesTheFocus()
    {
        TfmMain &Window = Start();
        // Focus checks need an active window.
        Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
        Window.SetVisiblePanelForPreview(Right().pnlPreviewImg);

        // Returning to the file list leaves the image preview showing.
        Window.SetVisiblePanelForPicking(Left().pnlMasterFolderList);
        QCOMPARE(Window.RightPanelShowing(), Right().pnlPreviewImg);

        // The editor view swaps in the no-handler preview and gives the profile name field the
        // focus.
        Window.SetVisiblePanelForPicking(Left().pnlEditProfile);
        QCOMPARE(Window.RightPanelShowing(), Right().pnlPreviewNoHandler);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Left().edtProfileName));

        // With focus already inside the view, entering it again does not pull focus back to the
        // name field.
        Left().cboxKeys->setFocus();
        Window.SetVisiblePanelForPicking(Left().pnlEditProfile);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Left().cboxKeys));

        Left().edtProfileName->setText(QStringLiteral("Photos"));
        AddKeyButtons(Left().floExtensions, {QStringLiteral("JPG")});
        // Leaving the editor clears its name, its extension buttons and EditedProfile (back to
        // -1), and focus goes to the folder flow panel.
        Window.SetVisiblePanelForPicking(Left().pnlFolderSelector);
        QCOMPARE(QApplication::focusWidget(), Left().floFolderSelector);
        QVERIFY(Left().edtProfileName->text().isEmpty());
        QCOMPARE(ChildWidgets(Left().floExtensions), 0);
        QCOMPARE(Left().EditedProfile, -1);
    }

    void onlyMediaPreviewsEnableTheMediaControls_data()
    {
        QTest::addColumn<QString>("Panel");
        QTest::addColumn<bool>("Media");
        // Panels are found by object name, so these strings must match the names the window gives
        // them.
        QTest::newRow("video") << "pnlPreviewVLCVideo" << true;
        QTest::newRow("audio") << "pnlPreviewVLCAudio" << true;
        QTest::newRow("image") << "pnlPreviewImg" << false;
        QTest::newRow("text") << "pnlPreviewText" << false;
        QTest::newRow("none") << "pnlPreviewNoHandler" << false;
    }

    void onlyMediaPreviewsEnableTheMediaControls()
    {
        QFETCH(QString, Panel);
        QFETCH(bool, Media);
        TfmMain &Window = Start();
        auto *Wanted = Window.findChild<QWidget *>(Panel);
        QVERIFY(Wanted);
        Window.SetVisiblePanelForPreview(Wanted);
        QCOMPARE(Window.RightPanelShowing(), Wanted);
        // Exactly the wanted preview panel is visible.
        for (QWidget *Preview : Right().Panels())
            QCOMPARE(Preview->isVisible(), Preview == Wanted);
        // Media controls are enabled only for the video and audio rows.
        for (QWidget *Control : Right().MediaControls())
            QCOMPARE(Control->isEnabled(), Media);
    }

    void audioModeLineFollowsTheRepeatCheckMark()
    {
        TfmMain &Window = Start();
        // The mode line is set when the audio panel is entered, so the panel is entered again
        // after each change of the check mark.
        Action(TCommand::mniRepeatMedia)->setChecked(true);
        Window.SetVisiblePanelForPreview(Right().pnlPreviewVLCAudio);
        QCOMPARE(Right().pnlMusicMode->text(), QStringLiteral("Track Mode - Repeating"));
        Action(TCommand::mniRepeatMedia)->setChecked(false);
        Window.SetVisiblePanelForPreview(Right().pnlPreviewVLCAudio);
        QCOMPARE(Right().pnlMusicMode->text(), QStringLiteral("Track Mode"));
    }

    void darkAppearancePaintsTheTextPagesDarkGoldenrod()
    {
        TfmMain &Window = Start();
        // A memo named jvMemo is added, so the check covers it along with the built-in text pages.
        auto *Memo = new QTextBrowser(Right().pnlPreviewText);
        Memo->setObjectName(QStringLiteral("jvMemo"));
        TAppearance::Apply(true, &Window);
        // RGB 184, 134, 11 is the named colour DarkGoldenrod.
        const QColor Goldenrod(184, 134, 11);
        for (QWidget *Page : {Right().pnlPreviewText, static_cast<QWidget *>(Right().redNoHandlerDesc),
                              static_cast<QWidget *>(Memo)})
            QCOMPARE(Page->palette().color(QPalette::Base), Goldenrod);
        // The application palette turns dark too, with lightness below 100 of 255.
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);

        Window.ResetFeatures(); // light: the preference is off
        // Back in light mode, the memo's base follows the application's window colour, whose
        // lightness is above 150.
        QCOMPARE(Memo->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() > 150);
    }

    void aSideDraggedAcrossTheMonitorSnapsBack()
    {
        TfmMain &Window = Start();
        const int MonitorWidth = Window.screen()->geometry().width();
        // The window is made wider than its monitor, so a drag can push the left area past the
        // monitor's right edge.
        Window.resize(MonitorWidth + 200, 700);
        QSplitter *Split = Window.splBottom();
        QTRY_VERIFY(Split->width() > MonitorWidth);
        QSplitterHandle *Handle = Split->handle(1);
        const QPoint Grip = Handle->rect().center();
        QTest::mousePress(Handle, Qt::LeftButton, {}, Grip);
        // The drag aims the left area at the full monitor width; it is held at MonitorWidth - 270,
        // e.g. 1650 on a 1920-pixel monitor.
        QTest::mouseMove(Handle, Grip + QPoint(MonitorWidth - Left().width(), 0));
        QTest::mouseRelease(Handle, Qt::LeftButton, {}, Grip + QPoint(MonitorWidth - Left().width(), 0));
        QCOMPARE(Left().width(), MonitorWidth - 270);
    }

    void closingFreesTheKeyButtonsAndEndsStartUpState()
    {
        TfmMain &Window = Start();
        Window.SetVisiblePanelForPicking(Left().pnlProfileSelector);
        AddKeyButtons(Left().floProfileSelector, {QStringLiteral("A"), QStringLiteral("B")});
        AddKeyButtons(Left().floFolders, {QStringLiteral("C")});
        // close() returns true when the window accepted the close.
        QVERIFY(Window.close());
        QCOMPARE(Window.Stage(), TfmMain::TStage::Closed);
        // Closing resets StartupFinished, frees the key buttons in both flow panels and disables
        // file commands.
        QVERIFY(!TAppState::Instance().StartupFinished);
        QCOMPARE(ChildWidgets(Left().floProfileSelector), 0);
        QCOMPARE(ChildWidgets(Left().floFolders), 0);
        QVERIFY(!Action(TCommand::actMove)->isEnabled());
    }

    void firstStartStoresTheHomeFolderAsFirstRecentFolder()
    {
        // TTempHome gives a fresh home, so this is a first start with no stored settings.
        TTempHome Home;
        TfmMain &Window = Start();
        // The recent list holds only the home folder, with a trailing slash.
        QCOMPARE(Window.StateUpdater().MRUList(), QStringList{QDir::homePath() + QLatin1Char('/')});
        // QTRY waits for the settings file, which may appear only after Start returns.
        QTRY_VERIFY(QFileInfo::exists(SettingsFile()));
        TIniStorage Ini;
        QVERIFY(Ini.SetFileName(SettingsFile()).Ok());
        QCOMPARE(Ini.ReadString(QStringLiteral("MRU"), QStringLiteral("0")), QDir::homePath() + QLatin1Char('/'));
        // The dark-mode key is written on the first start as well.
        QVERIFY(Ini.ValueExists(QStringLiteral("AdditionalFeatures"), QStringLiteral("DarkMode")));
    }

    void startUpRegistersTheBuiltInTableAndTheSampleCommandSavesTheDatabase()
    {
        TTempHome Home;
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        TfmMain &Window = Start();
        TProfileStore &Store = *Window.Wiring().DBUpdater().ProfileStore();
        // A first start registers 282 built-in extensions but no profiles.
        QCOMPARE(Store.ExtensionStore()->Count(), 282);
        QCOMPARE(Store.Count(), 0);

        Action(TCommand::mniCreateSampleProfile)->trigger();
        QCOMPARE(Store.Count(), 1);
        TIniStorage Database;
        QVERIFY(Database.SetFileName(TAppState::Instance().DataFolder + TdMod::DatabaseFileName).Ok());
        // The sample command adds one profile and writes the database at once, so one section name
        // contains "Profile-".
        QCOMPARE(Database.Sections().filter(QStringLiteral("Profile-")).size(), 1);
    }

    // The size and splitter position of the first window come back on the next Start under the
    // same temporary home.
    void windowPlacementSurvivesARestart()
    {
        TTempHome Home;
        TfmMain &First = Start();
        First.resize(1000, 700);
        First.splBottom()->setSizes({420, 580});
        QTRY_COMPARE(Left().width(), 420);
        // The first window is closed before starting again, so the restart reads what it left.
        cleanup();

        Start();
        QCOMPARE(fWindow->size(), QSize(1000, 700));
        QCOMPARE(Left().width(), 420);
    }

    void aSecondInstanceLeavesTheSettingsAsTheFirstSavedThem()
    {
        TTempHome Home;
        Start();
        // Waits until the first instance has written its settings.
        QTRY_VERIFY(QFileInfo::exists(SettingsFile()));
        cleanup();

        TfmMain &Second = Start(true);
        QCOMPARE(Second.windowTitle(), QStringLiteral("Tidymoor (2ND INSTANCE)"));
        // The second instance changes its recent list in memory, but closing it must not write
        // that list out: MRU 0 stays the home folder and MRU 1 does not exist.
        Second.StateUpdater().UpdateMRU(QDir::tempPath());
        cleanup();
        TIniStorage Ini;
        QVERIFY(Ini.SetFileName(SettingsFile()).Ok());
        QCOMPARE(Ini.ReadString(QStringLiteral("MRU"), QStringLiteral("0")), QDir::homePath() + QLatin1Char('/'));
        QVERIFY(!Ini.ValueExists(QStringLiteral("MRU"), QStringLiteral("1")));
    }

    void menuShortcutsAreUniqueAndEveryCommandIsReachable()
    {
        TfmMain &Window = Start();
        // Maps each shortcut to the first command using it, so a clash message names both
        // commands.
        QHash<QKeySequence, QString> Seen;
        QSet<QAction *> Reachable;
        // Reachable means on a menu of the menu bar or on either toolbar; only one level of
        // submenu is walked.
        for (QAction *Menu : Window.menuBar()->actions())
            for (QAction *Item : Menu->menu()->actions())
                Reachable.insert(Item);
        for (QToolBar *Bar : {Window.Actions().TopBar(), Window.Actions().SecondaryBar()})
            for (QAction *Item : Bar->actions())
                Reachable.insert(Item);
        for (int I = 0; I < TMainCommands::CommandCount; ++I) {
            QAction *Each = Action(static_cast<TCommand>(I));
            QVERIFY2(Reachable.contains(Each), qPrintable(Each->objectName()));
            // The object name must lead back from the window to this same action.
            QCOMPARE(Window.findChild<QAction *>(Each->objectName()), Each);
            if (Each->shortcut().isEmpty())
                continue;
            QVERIFY2(!Seen.contains(Each->shortcut()), qPrintable(Each->objectName() + QLatin1Char(' ')
                                                                  + Seen.value(Each->shortcut())));
            Seen.insert(Each->shortcut(), Each->objectName());
        }
        // The recent-folder submenu is checked by its object name.
        const QString Recent = QStringLiteral("mniMRU");
        QVERIFY(Window.findChild<QMenu *>(Recent));
    }
};

QTEST_MAIN(TestTfmMain)
#include "tst_TfmMain.moc"
