/*
 * Drives the profile editor of the real main window by its keys, mnemonics and buttons, against a
 * profile database file that is rewritten before each test. Start resets the app state, writes the
 * given bytes to the database path, points TdMod's INI writer at that file and reloads it, then
 * opens the window and clears any recorded message boxes. Modal dialogs are answered by WhenShown,
 * which must be set up before the key or click that opens the dialog, because the dialog's own
 * event loop is what later runs the queued steps. Message boxes go through the scripted service:
 * answers are queued before the action that asks, and the texts and titles asked are compared
 * afterwards. Each test then checks the left panel's widgets and the exact bytes of the database
 * file.
 */
#include "app/TdMod.h"
#include "app/TIdleProcessor.h"
#include "app/TStateUpdater.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TAppState.h"
#include "common/TDataFolder.h"
#include "common/ui/TFlowPanel.h"
#include "common/ui/TPickerButton.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "profiles/TDBUpdater.h"
#include "profiles/ui/TfmAddExtension.h"
#include "profiles/ui/TfmAddFolder.h"
#include "profiles/ui/TfmEditExtDescription.h"
#include "profiles/ui/TfmProfileSelector.h"
#include "profiles/ui/TProfileEditorPanel.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// One saved profile named Photos with key P, two extensions and one folder; tests that save
// nothing expect the file to still hold exactly these bytes.
const QByteArray PhotosDatabase = "[Profile-0000]\n"
                                  "NAME=Photos\n"
                                  "KEY=P\n"
                                  "EXT-000=JPG\n"
                                  "EXT-001=PNG\n"
                                  "DIR-a=/data/Pictures\n";

QString DatabasePath()
{
    // Read on each call, so it follows whatever data folder ResetAppState has just set.
    return TAppState::Instance().DataFolder + TdMod::DatabaseFileName;
}

QByteArray DatabaseBytes()
{
    QFile File(DatabasePath());
    // A file that cannot be opened reads as an empty array, so contains() checks on it fail
    // instead of erroring.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Runs Steps on the next modal dialog of type Dialog once it shows.
template <class Dialog>
void WhenShown(const std::function<void(Dialog &)> &Steps)
{
    // A zero-delay timer fires from whatever event loop runs next, including a modal dialog's exec
    // loop; until a dialog of the wanted type is the active modal widget, the lambda re-posts
    // itself and keeps polling.
    QTimer::singleShot(0, [Steps] {
        auto *Shown = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!Shown)
            return WhenShown<Dialog>(Steps);
        // Offscreen the new dialog is not made active on its own, and Alt mnemonics in Steps only
        // reach the active window.
        QApplication::setActiveWindow(Shown);
        Steps(*Shown);
    });
}

// Mnemonics work in the active window; offscreen, a closed dialog leaves none.
void Alt(QWidget *Window, Qt::Key Key)
{
    QApplication::setActiveWindow(Window);
    QTest::keyClick(Window, Key, Qt::AltModifier);
}

int Rows(const QWidget *FlowPanel)
{
    // Counts only direct children, so buttons and boxes nested inside each of them are not
    // counted; the tests take this count as the panel's number of rows.
    return FlowPanel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size();
}

} // namespace

class TestTfmMainEditor : public QObject
{
    Q_OBJECT

private:
    // Installed anew in init for every test, so queued answers and recorded texts never carry over
    // between tests.
    TScriptedMessageService *fBoxes = nullptr;
    std::unique_ptr<TfmMain> fWindow;

    TfmMain &Start(const QByteArray &Database, bool SecondInstance = false)
    {
        // Runs first so the data folder that DatabasePath reads is already in place before the
        // fixture file is written.
        TMainWindowFixture::ResetAppState(SecondInstance);
        QFile File(DatabasePath());
        // A fixture that cannot be written would make every later byte comparison meaningless, so
        // the whole run stops here.
        if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Database) != Database.size())
            qFatal("cannot write the database fixture");
        File.close();
        TdMod &Data = TdMod::Instance();
        Data.SetINIFileName(Data.jvINIWriter);
        // Reloaded after the file name is set, so TdMod holds the fixture's profiles before the
        // window reads them.
        Data.jvINIWriter.Reload();
        fWindow = TMainWindowFixture::StartWindow();
        // Mnemonics and shortcuts need the window to be the active one.
        QApplication::setActiveWindow(fWindow.get());
        // Drops messages raised while the window started, so each test's Texts list begins empty.
        fBoxes->Clear();
        return *fWindow;
    }

    // Holds the editor's widgets and the panels that LeftPanelShowing is compared against.
    TWorkingPanels &Left() { return fWindow->WorkingPanels(); }

    // Edit > Add/Edit a Profile..., choosing the chooser's item Row (0: a new profile).
    void OpenChooser(int Row)
    {
        WhenShown<TfmProfileSelector>([Row](TfmProfileSelector &Chooser) {
            // Down is pressed Row times from the chooser's first item: Row 0 keeps the first item,
            // a new profile, and Row 1 picks the first saved profile, as Photos in PhotosDatabase.
            for (int Step = 0; Step < Row; ++Step)
                QTest::keyClick(Chooser.cboxProfilePicker, Qt::Key_Down);
            QTest::keyClick(&Chooser, Qt::Key_Return);
        });
        // Ctrl+Alt+P opens the chooser that the steps above answer; a failing QCOMPARE here only
        // returns from this helper, and the calling test goes on.
        QTest::keyClick(fWindow.get(), Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(fWindow->LeftPanelShowing(), Left().pnlEditProfile);
    }

    void AddFolderByKeys(const QString &Key, int RecentRow)
    {
        WhenShown<TfmAddFolder>([Key, RecentRow](TfmAddFolder &Dialog) {
            Dialog.cboxFolderKey->setFocus();
            QTest::keyClicks(Dialog.cboxFolderKey, Key);
            Dialog.cboxRecentFolders->setFocus();
            // The loop runs RecentRow + 1 times: RecentRow 0 presses Down once to reach the first
            // recent folder, RecentRow 1 presses it twice.
            for (int Step = 0; Step <= RecentRow; ++Step)
                QTest::keyClick(Dialog.cboxRecentFolders, Qt::Key_Down);
            // Alt+O in the dialog confirms the chosen key and folder.
            Alt(&Dialog, Qt::Key_O);
        });
        // Alt+O on the window opens the add-folder dialog; the steps queued above answer it.
        Alt(fWindow.get(), Qt::Key_O);
    }

private slots:
    void init() { fBoxes = &TScriptedMessageService::InstallNew(); }

    void cleanup()
    {
        // Closing with unsaved edits can ask first, so an Ok is queued before closing; a hidden
        // window needs neither.
        if (fWindow && fWindow->isVisible()) {
            fBoxes->Answer(TMessageService::Ok);
            fWindow->close();
        }
        fWindow.reset();
        // Start(…, true) sets this flag, and clearing it keeps a second-instance test from
        // affecting the next one.
        TAppState::Instance().SecondInstance = false;
    }

    void aProfileMadeByKeysIsSavedInTheDatabaseFormat()
    {
        TfmMain &Window = Start(QByteArray());
        const QString Home = QDir::homePath();
        for (const char *Name : {"Sorted/Raw", "Sorted/Jpeg"}) {
            QVERIFY(QDir(Home).mkpath(QString::fromLatin1(Name)));
            // Both folders enter the recent list, Raw before Jpeg, so the add-folder dialog offers
            // them as recent folders.
            Window.StateUpdater().UpdateMRU(Home + QLatin1Char('/') + QString::fromLatin1(Name));
        }
        OpenChooser(0);
        QCOMPARE(Left().lblEditProfile->text(), QStringLiteral("Create A New Profile"));

        Left().cboxKeys->setFocus();
        // A single typed letter becomes the profile's key, as the next check shows.
        QTest::keyClicks(Left().cboxKeys, QStringLiteral("r"));
        QCOMPARE(Left().cboxKeys->currentText(), QStringLiteral("r"));

        WhenShown<TfmAddExtension>([](TfmAddExtension &Dialog) {
            // Typing finds an extension, Space ticks it.
            for (const char *Text : {"JPG", "PNG"}) {
                QTest::keyClicks(Dialog.lvAllExtensions, QString::fromLatin1(Text));
                QTest::keyClick(Dialog.lvAllExtensions, Qt::Key_Space);
                // Waiting past the keyboard input interval makes the next typed text start a fresh
                // search in the list instead of extending the one just typed.
                QTest::qWait(QApplication::keyboardInputInterval() + 50);
            }
            Alt(&Dialog, Qt::Key_O);
        });
        // Alt+A on the window opens the add-extension dialog answered above.
        Alt(&Window, Qt::Key_A);
        QTRY_COMPARE(Rows(Left().floExtensions), 2);

        AddFolderByKeys(QStringLiteral("r"), 1); // Sorted/Raw, the older recent folder
        QTRY_COMPARE(Rows(Left().floFolders), 1);
        AddFolderByKeys(QStringLiteral("j"), 0);
        QTRY_COMPARE(Rows(Left().floFolders), 2);
        // The first folder row holds key j although r was added first, matching the DIR-j before
        // DIR-r order in the saved file below.
        QCOMPARE(Left().floFolders->findChild<QPushButton *>(QStringLiteral("EDITFOLDER2_0"))->text(),
                 QStringLiteral("j"));

        // Done by its shortcut, the name still being typed.
        Left().edtProfileName->setFocus();
        QTest::keyClicks(Left().edtProfileName, QStringLiteral("Raw photos"));
        Alt(&Window, Qt::Key_D);
        QTRY_COMPARE(Window.LeftPanelShowing(), Left().pnlMasterFolderList);
        QVERIFY(fBoxes->Texts().isEmpty());
        // The saved layout: the profile section, NAME, KEY, numbered EXT lines in order, then one
        // DIR line per key; on failure the whole file is printed.
        QVERIFY2(DatabaseBytes().contains("[Profile-0000]\nNAME=Raw photos\nKEY=r\nEXT-000=JPG\nEXT-001=PNG\nDIR-j="
                                          + Home.toUtf8() + "/Sorted/Jpeg\nDIR-r=" + Home.toUtf8() + "/Sorted/Raw\n"),
                 DatabaseBytes().constData());

        // F7 now offers the new profile's folders for a JPG file.
        QFile Photo(Home + QStringLiteral("/Sorted/a.jpg"));
        QVERIFY(Photo.open(QIODevice::WriteOnly) && Photo.write("x") == 1);
        Window.Wiring().Browsing().ShowFolder(Home + QStringLiteral("/Sorted"));
        TFileListModel &Files = Window.Wiring().Browsing().Model();
        // Three rows: the Raw and Jpeg folders made above plus a.jpg.
        QTRY_COMPARE(Files.rowCount(), 3);
        for (int Row = 0; Row < Files.rowCount(); ++Row)
            Files.SetChecked(Row, Files.data(Files.index(Row, 0), Qt::DisplayRole).toString() == QLatin1String("a.jpg"));
        QTest::keyClick(&Window, Qt::Key_F7);
        QTRY_COMPARE(Window.LeftPanelShowing(), Left().pnlFolderSelector);
        QVERIFY(Left().floFolderSelector->FindKeyButton(QStringLiteral("j")));
        QVERIFY(Left().floFolderSelector->FindKeyButton(QStringLiteral("r")));
    }

    // The name is typed first and the rows are added after it, with no focus
    // change that would hand the name over (as in an X session where the window
    // never got the focus events): every rebuild keeps the name, Done saves it.
    void aTypedNameSurvivesEveryRebuild()
    {
        TfmMain &Window = Start(QByteArray());
        const QString Home = QDir::homePath();
        QVERIFY(QDir(Home).mkpath(QStringLiteral("Trips")));
        Window.StateUpdater().UpdateMRU(Home + QStringLiteral("/Trips"));
        OpenChooser(0);
        Left().cboxKeys->setFocus();
        QTest::keyClicks(Left().cboxKeys, QStringLiteral("h"));
        Left().edtProfileName->setFocus();
        QTest::keyClicks(Left().edtProfileName, QStringLiteral("Holiday"));

        WhenShown<TfmAddExtension>([](TfmAddExtension &Dialog) {
            QTest::keyClicks(Dialog.lvAllExtensions, QStringLiteral("JPG"));
            QTest::keyClick(Dialog.lvAllExtensions, Qt::Key_Space);
            Alt(&Dialog, Qt::Key_O);
        });
        Left().btnAddExtension->click();
        QTRY_COMPARE(Rows(Left().floExtensions), 1);
        // Adding the extension row rebuilt the editor, and the typed name is expected to survive
        // that rebuild.
        QCOMPARE(Left().edtProfileName->text(), QStringLiteral("Holiday"));
        WhenShown<TfmAddFolder>([](TfmAddFolder &Dialog) {
            QTest::keyClicks(Dialog.cboxFolderKey, QStringLiteral("t"));
            Dialog.cboxRecentFolders->setFocus();
            QTest::keyClick(Dialog.cboxRecentFolders, Qt::Key_Down);
            Alt(&Dialog, Qt::Key_O);
        });
        Left().btnAddFolder->click();
        QTRY_COMPARE(Rows(Left().floFolders), 1);
        QCOMPARE(Left().edtProfileName->text(), QStringLiteral("Holiday"));

        Left().btnDone->click();
        QTRY_COMPARE(Window.LeftPanelShowing(), Left().pnlMasterFolderList);
        // The name typed before any row was added is the one saved.
        QVERIFY2(DatabaseBytes().contains("NAME=Holiday\nKEY=h\nEXT-000=JPG\nDIR-t=" + Home.toUtf8() + "/Trips\n"),
                 DatabaseBytes().constData());
    }

    void doneOnAFreshProfileListsBothProblemsAndSavesNothing()
    {
        TfmMain &Window = Start(QByteArray());
        OpenChooser(0);
        QString Report;
        bool CancelEnabled = true;
        // With no name and no key, Done shows the problems in this dialog instead of saving;
        // Cancel is disabled there, so Ok is the only way out.
        WhenShown<TfmEditExtDescription>([&](TfmEditExtDescription &Dialog) {
            Report = Dialog.windowTitle() + QLatin1Char('\n') + Dialog.Description();
            CancelEnabled = Dialog.btnCancel->isEnabled();
            Alt(&Dialog, Qt::Key_O);
        });
        Alt(&Window, Qt::Key_D);
        QTRY_VERIFY(!Report.isEmpty());
        QCOMPARE(Report, QStringLiteral("Tidymoor - Errors Found\n"
                                        "Found some problems which must be resolved before you can save this profile:\n\n"
                                        "You must give the profile a name.\n"
                                        "You must assign a key to the profile.\n"));
        QVERIFY(!CancelEnabled);
        QCOMPARE(Window.LeftPanelShowing(), Left().pnlEditProfile);
        // No profile section has been written to the file.
        QVERIFY(!DatabaseBytes().contains("Profile-"));

        // Cancel takes the new profile away again.
        fBoxes->Answer(TMessageService::Yes);
        Window.Wiring().ProfileEditor().btnCancelClick();
        QCOMPARE(Window.LeftPanelShowing(), Left().pnlMasterFolderList);
        // The new, never saved profile is removed from the store, not only from the panel.
        QCOMPARE(Window.Wiring().DBUpdater().ProfileStore()->Count(), 0);
    }

    void cancelRestoresTheSavedProfileAndStaysInTheEditor()
    {
        TfmMain &Window = Start(PhotosDatabase);
        OpenChooser(1);
        QCOMPARE(Left().lblEditProfile->text(), QStringLiteral("Edit A Profile"));
        QCOMPARE(Left().edtProfileName->text(), QStringLiteral("Photos"));
        QCOMPARE(Left().cboxKeys->currentText(), QStringLiteral("P"));
        // Done with a name another profile has stays in the editor.
        Window.Wiring().DBUpdater().ProfileStore()->AddProfile(QStringLiteral("Music"), QLatin1Char('m'), -1);
        Left().edtProfileName->setFocus();
        Left().edtProfileName->selectAll();
        // Typing replaces the selected "Photos" with " music", which the test expects Done to
        // reject as a name already taken.
        QTest::keyClicks(Left().edtProfileName, QStringLiteral(" music"));
        Alt(&Window, Qt::Key_D);
        QTRY_COMPARE(fBoxes->Texts(),
                     QStringList{QStringLiteral("That profile name is already taken. Please enter a different one.")});
        QCOMPARE(Window.LeftPanelShowing(), Left().pnlEditProfile);
        QCOMPARE(DatabaseBytes(), PhotosDatabase);

        Left().edtProfileName->setFocus();
        Left().edtProfileName->selectAll();
        QTest::keyClicks(Left().edtProfileName, QStringLiteral("Other"));
        // Return ends name editing; the queued Yes answers the confirmation asked when the
        // extension row is deleted.
        QTest::keyClick(Left().edtProfileName, Qt::Key_Return);
        fBoxes->Answer(TMessageService::Yes);
        Left().floExtensions->findChild<QToolButton *>(QStringLiteral("DELETE_0"))->click();
        QTRY_COMPARE(Rows(Left().floExtensions), 1);
        QVERIFY(Window.Wiring().ProfileEditor().HasUnsavedChanges());

        fBoxes->Answer(TMessageService::Yes);
        // With unsaved changes, the first Cancel reloads the saved profile and stays in the
        // editor.
        Window.Wiring().ProfileEditor().btnCancelClick();
        QCOMPARE(Window.LeftPanelShowing(), Left().pnlEditProfile);
        QCOMPARE(Left().edtProfileName->text(), QStringLiteral("Photos"));
        QCOMPARE(Rows(Left().floExtensions), 2);
        QVERIFY(!Window.Wiring().ProfileEditor().HasUnsavedChanges());
        QCOMPARE(DatabaseBytes(), PhotosDatabase);
        // With nothing left unsaved, a second Cancel leaves the editor for the master folder list.
        Window.Wiring().ProfileEditor().btnCancelClick();
        QCOMPARE(Window.LeftPanelShowing(), Left().pnlMasterFolderList);
    }

    void deleteRemovesTheProfileFromTheDatabase()
    {
        TfmMain &Window = Start(PhotosDatabase);
        OpenChooser(1);
        fBoxes->Answer(TMessageService::Yes);
        // Alt+L deletes the profile once the queued Yes confirms.
        Alt(&Window, Qt::Key_L);
        QTRY_COMPARE(Window.LeftPanelShowing(), Left().pnlMasterFolderList);
        QCOMPARE(fBoxes->Texts(), QStringList{QStringLiteral("Are you sure you want to delete this profile?")});
        QCOMPARE(fBoxes->Titles(), QStringList{QStringLiteral("Tidymoor - Delete Profile")});
        QVERIFY(!DatabaseBytes().contains("Profile-0000"));
    }

    void aMoveWithoutAProfileGoesThroughTheEditorToTheFolderPicker()
    {
        TfmMain &Window = Start(QByteArray());
        const QString Source = QDir::homePath() + QStringLiteral("/Camera");
        QVERIFY(QDir(Source).mkpath(QStringLiteral(".")));
        // One file with a JPG extension and one with XCF, which no saved profile covers.
        for (const char *Name : {"a.jpg", "b.xcf"}) {
            QFile File(Source + QLatin1Char('/') + QString::fromLatin1(Name));
            QVERIFY(File.open(QIODevice::WriteOnly) && File.write("x") == 1);
        }
        Window.StateUpdater().UpdateMRU(Source);
        TFileListModel &Files = Window.Wiring().Browsing().Model();
        Window.Wiring().Browsing().ShowFolder(Source);
        QTRY_COMPARE(Files.rowCount(), 2);
        for (int Row = 0; Row < 2; ++Row)
            Files.SetChecked(Row, true);

        // F7 with no profile asks whether to create one; Ok opens the editor filled with the
        // checked files' extensions.
        fBoxes->Answer(TMessageService::Ok); // "...Would you like to create one?"
        QTest::keyClick(&Window, Qt::Key_F7);
        QTRY_COMPARE(Window.LeftPanelShowing(), Left().pnlEditProfile);
        QCOMPARE(Rows(Left().floExtensions), 2);
        QCOMPARE(Left().floExtensions->findChild<TPickerButton *>(QStringLiteral("DESC_1"))->Hint(),
                 QStringLiteral("XCF File"));
        QCOMPARE(Left().floExtensions->findChild<QComboBox *>(QStringLiteral("EXTTYPE_1"))->currentText(),
                 QStringLiteral("Default"));
        // The description for the new XCF extension was written to the database file right away,
        // before the profile is saved.
        QVERIFY(DatabaseBytes().contains("XCF6=XCF File"));

        // During a move a folder is needed before Done goes on.
        Left().edtProfileName->setFocus();
        QTest::keyClicks(Left().edtProfileName, QStringLiteral("Camera"));
        Left().cboxKeys->setFocus();
        QTest::keyClicks(Left().cboxKeys, QStringLiteral("c"));
        QString Report;
        WhenShown<TfmEditExtDescription>([&Report](TfmEditExtDescription &Dialog) {
            Report = Dialog.Description();
            Dialog.accept();
        });
        Alt(&Window, Qt::Key_D);
        // During a move Done also demands a folder, and the report says so.
        QTRY_VERIFY(Report.contains(QStringLiteral("You must add at least one folder")));
        AddFolderByKeys(QStringLiteral("k"), 0);
        QTRY_COMPARE(Rows(Left().floFolders), 1);
        Alt(&Window, Qt::Key_D);
        // With a folder added, Done goes on to the folder picker for the pending move instead of
        // the master list.
        QTRY_COMPARE(Window.LeftPanelShowing(), Left().pnlFolderSelector);
        QVERIFY(DatabaseBytes().contains("NAME=Camera\nKEY=c\nEXT-000=JPG\nEXT-001=XCF\nDIR-k="));
    }

    void escapeAndClosingMindUnsavedEdits()
    {
        TfmMain &Window = Start(PhotosDatabase);
        OpenChooser(1);
        Left().cboxKeys->setFocus();
        QTest::keyClicks(Left().cboxKeys, QStringLiteral("Q"));
        // Cancel on the question asked by Escape keeps the editor open with the edit.
        fBoxes->Answer(TMessageService::Cancel);
        QTest::keyClick(Left().cboxKeys, Qt::Key_Escape);
        QCOMPARE(fBoxes->Texts().value(0).left(40), QStringLiteral("Are you sure you want to cancel the chan"));
        QCOMPARE(Window.LeftPanelShowing(), Left().pnlEditProfile);

        fBoxes->Answer(TMessageService::Cancel);
        // Cancel on the discard question stops the window from closing, so close() returns false.
        QVERIFY(!Window.close());
        QCOMPARE(fBoxes->Texts().value(1), QStringLiteral("Discard changes to the profile?"));
        QVERIFY(Window.isVisible());
        QCOMPARE(DatabaseBytes(), PhotosDatabase);
    }

    void aPickStartsTheEditorWithItsExtensions()
    {
        TfmMain &Window = Start(PhotosDatabase);
        // Opens the editor directly with a list of extensions, as a pick would, instead of through
        // the chooser.
        Window.Wiring().ProfileEditor().EditProfile(QString(), -1, {QStringLiteral("JPG"), QStringLiteral("XCF")});
        QCOMPARE(Window.LeftPanelShowing(), Left().pnlEditProfile);
        QCOMPARE(Rows(Left().floExtensions), 2);
        auto *Description = Left().floExtensions->findChild<TPickerButton *>(QStringLiteral("DESC_1"));
        QCOMPARE(Description->Hint(), QStringLiteral("XCF File"));
        QCOMPARE(Left().floExtensions->findChild<QComboBox *>(QStringLiteral("EXTTYPE_1"))->currentText(),
                 QStringLiteral("Default"));
        QVERIFY(DatabaseBytes().contains("XCF6=XCF File"));
        auto *Extension = Left().floExtensions->findChild<TPickerButton *>(QStringLiteral("EXT_1"));
        QTRY_VERIFY(Extension->isVisible());
        QCOMPARE(Extension->text(), QStringLiteral("XCF"));
        // The extension button has a real width and sits wholly left of its description button.
        QVERIFY(Extension->width() > 0 && Extension->geometry().right() < Description->geometry().left());
        // The other profile's hotkey is not offered.
        QCOMPARE(Left().cboxKeys->findText(QStringLiteral("P")), -1);
        // P belongs to the saved Photos profile, so it is missing from the key choices and no key
        // is preselected.
        QCOMPARE(Left().cboxKeys->currentIndex(), -1);
    }

    void aSecondInstancesEditsNeverReachTheFile()
    {
        TfmMain &Window = Start(PhotosDatabase, true);
        OpenChooser(1);
        // Opening the editor in a second instance warns before any edit.
        QVERIFY(fBoxes->Texts().value(0).startsWith(QStringLiteral("Warning: You're running a secondary instance")));
        Left().cboxKeys->setFocus();
        QTest::keyClicks(Left().cboxKeys, QStringLiteral("Q"));
        Alt(&Window, Qt::Key_D);
        QTRY_COMPARE(Window.LeftPanelShowing(), Left().pnlMasterFolderList);
        // Done leaves the editor as usual, but the database file keeps the fixture's bytes.
        QCOMPARE(DatabaseBytes(), PhotosDatabase);
    }
};

// Creates the application and runs each private slot as a test, with init before and cleanup after
// every one.
QTEST_MAIN(TestTfmMainEditor)
#include "tst_TfmMainEditor.moc"
