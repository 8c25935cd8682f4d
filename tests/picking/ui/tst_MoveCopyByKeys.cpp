// Move and Copy end to end on the real main window, driven by keys.

#include "app/TIdleProcessor.h"
#include "app/TMainCommands.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TWorkingPanels.h"
#include "app/ui/TfmMain.h"
#include "common/TAppState.h"
#include "common/TDataFolder.h"
#include "common/ui/TFlowPanel.h"
#include "common/ui/TPickerButton.h"
#include "fileops/THistoryLog.h"
#include "fileops/TJobTracker.h"
#include "fileops/ui/TfmMoveCopyConflict.h"
#include "fileops/ui/TfmProgress.h"
#include "picking/TProfileMatch.h"
#include "platform/TIniStorage.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TProfileStore.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"
#include "support/TTestTree.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using TCommand = TMainCommands::TCommand;
using TTestTree::Write;

namespace {

// Describes a profile to add after the window starts; the folder and its key are used only when
// Folder is not empty.
struct TProfileBlueprint
{
    QString Name;
    QChar Hotkey;
    QStringList Extensions;
    QChar FolderKey;
    QString Folder;
};

// Runs Answer on the conflict dialog as soon as it is up, once per showing.
void WhenConflictShows(const std::function<void(TfmMoveCopyConflict &)> &Answer, int Times = 1)
{
    // Checks every 10 ms until the active modal widget is the conflict dialog, re-arming itself
    // until then. After answering, it arms again for the next showing, while Times is above one.
    // Answer is captured by copy because the timer fires after the caller has returned.
    QTimer::singleShot(10, [Answer, Times] {
        auto *Dialog = qobject_cast<TfmMoveCopyConflict *>(QApplication::activeModalWidget());
        if (!Dialog)
            return WhenConflictShows(Answer, Times);
        Answer(*Dialog);
        if (Times > 1)
            WhenConflictShows(Answer, Times - 1);
    });
}

// Finds a child button by its object name and clicks it; a wrong name leaves a null pointer.
void Click(TfmMoveCopyConflict &Dialog, const char *Name)
{
    Dialog.findChild<QAbstractButton *>(QLatin1String(Name))->click();
}

// The history log keeps lines from earlier tests, so callers compare counts from before and after
// an action.
QStringList LinesOf(const QString &Category)
{
    QStringList Found;
    for (const QString &Line : THistoryLog::Instance().Lines()) {
        if (Line.contains(Category))
            Found << Line;
    }
    return Found;
}

} // namespace

class TestMoveCopyByKeys : public QObject
{
    Q_OBJECT

private:
    // Records every message-box text and title and gives the answers set in advance; it is
    // installed anew for each test.
    TScriptedMessageService *fBoxes = nullptr;
    std::unique_ptr<TfmMain> fWindow;
    std::unique_ptr<QTemporaryDir> fRoot;
    QString fSource;
    QString fDest;

    TWorkingPanels &Left() { return fWindow->WorkingPanels(); }
    TFileListModel &Model() { return fWindow->Wiring().Browsing().Model(); }
    TFileListView *List() { return fWindow->Wiring().Browsing().Widgets().jamFiles; }
    // The panel that the left side currently shows; the tests use it to follow the stages of a
    // move or copy.
    QWidget *Showing() { return fWindow->LeftPanelShowing(); }

    // A started window showing the source folder with Files in it; Database,
    // when given, is the profile database found at the start.
    void Start(const QStringList &Files, const QList<TProfileBlueprint> &Profiles, const QByteArray &Database = {})
    {
        // Each file holds its own name as its contents, so a later read shows which source ended
        // up at a target, as with c_0002.jpg holding "c.jpg".
        for (const QString &Name : Files)
            Write(fSource + Name, Name.toUtf8());
        // The app state is reset before the database is written, because the path for the database
        // comes from its data folder.
        TMainWindowFixture::ResetAppState();
        if (!Database.isEmpty())
            Write(TAppState::Instance().DataFolder + QStringLiteral("Tidymoor_DB.ini"), Database);
        fWindow = TMainWindowFixture::StartWindow();
        // These profiles go into the running store after start-up, so they are not read from the
        // database file.
        TProfileStore &Store = *fWindow->Wiring().DBUpdater().ProfileStore();
        for (const TProfileBlueprint &Blueprint : Profiles) {
            TProfile &Profile = *Store.GetProfile(Store.AddProfile(Blueprint.Name, Blueprint.Hotkey, -1));
            for (const QString &Ext : Blueprint.Extensions)
                Profile.AddExtension(Ext);
            if (!Blueprint.Folder.isEmpty())
                Profile.AddFolder(Blueprint.FolderKey, Blueprint.Folder);
        }
        QVERIFY(fWindow->Wiring().Browsing().ShowFolder(fSource));
        // Keys are sent only once the list is fully populated, or the rows looked up by name could
        // be missing.
        QTRY_COMPARE(Model().rowCount(), int(Files.size()));
        QTRY_VERIFY(!Model().IsPopulating());
        // Puts the focus on the list so that Space and the command keys reach it.
        List()->setFocus();
    }

    // Checks the rows of Names with the keyboard: Down to each, Space.
    void CheckByKeys(const QStringList &Names)
    {
        for (const QString &Name : Names) {
            const int Row = Model().RowOfName(Name);
            List()->setCurrentIndex(Model().index(Row, 0));
            QTest::keyClick(List(), Qt::Key_Space);
            QVERIFY2(Model().IsChecked(Row), qPrintable(Name));
        }
    }

    void Key(Qt::Key Code, const QString &Text = QString())
    {
        // Keys go to whatever has the focus, since each stage moves the focus to its own panel.
        // When Text is given, its character is sent so that upper and lower case stay distinct.
        QWidget *Target = QApplication::focusWidget() ? QApplication::focusWidget() : fWindow.get();
        if (Text.isEmpty())
            QTest::keyClick(Target, Code);
        else
            QTest::keyClick(Target, Text.at(0).toLatin1());
    }

    // A finished operation shows as the folder list back in view, no running job and a repopulated
    // model.
    void WaitForBrowsing()
    {
        QTRY_COMPARE(Showing(), Left().pnlMasterFolderList);
        QTRY_VERIFY(!fWindow->Wiring().Jobs().Busy());
        QTRY_VERIFY(!Model().IsPopulating());
    }

    TProfileBlueprint Photos() const
    {
        // Photos takes JPG under hotkey 'p' and sends it to the Holiday folder under key 'h'.
        return {QStringLiteral("Photos"), QLatin1Char('p'), {QStringLiteral("JPG")}, QLatin1Char('h'), fDest};
    }

private slots:
    void init()
    {
        // Runs before each test: a new message service and a new temporary root under the home
        // folder, holding a Camera source and a Holiday destination.
        fBoxes = &TScriptedMessageService::InstallNew();
        fRoot = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/pickXXXXXX"));
        fSource = fRoot->path() + QStringLiteral("/Camera/");
        fDest = fRoot->path() + QStringLiteral("/Holiday/");
        QVERIFY(QDir().mkpath(fSource));
        QVERIFY(QDir().mkpath(fDest));
    }

    // The window is closed and destroyed before the temporary root is removed.
    void cleanup()
    {
        if (fWindow)
            fWindow->close();
        fWindow.reset();
        fRoot.reset();
    }

    // The walk-through: three photos checked, F7, the profile's hotkey, the folder's key.
    void threeCheckedPhotosMoveByKeysAsOneLoggedCommand()
    {
        // Both profiles take JPG, so the picker is shown instead of a profile being chosen at
        // once.
        Start({"a.jpg", "b.jpg", "c.jpg", "notes.txt"},
              {Photos(), {QStringLiteral("Pictures Too"), QLatin1Char('q'), {QStringLiteral("JPG")}, {}, {}}});
        CheckByKeys({"a.jpg", "b.jpg", "c.jpg"});
        // Counted beforehand because the log holds lines from earlier tests.
        const int LinesBefore = LinesOf(QStringLiteral("MOVE")).size();

        Key(Qt::Key_F7);
        QCOMPARE(Showing(), Left().pnlProfileSelector);
        QCOMPARE(Left().lblMoveCopyOnProfilePicker->text(), QStringLiteral("Moving 3 files..."));
        // The new-profile row and both profiles, by name.
        QCOMPARE(Left().floProfileSelector->Rows().size(), 3);
        // Keys are case-sensitive and an auto-repeated press picks nothing.
        Key(Qt::Key_P, QStringLiteral("P"));
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_P, 'p', Qt::NoModifier);
        QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"), true);
        QApplication::sendEvent(QApplication::focusWidget(), &Repeat);
        // Only the first 'p' press picked Photos. Just one folder row is offered, as only Photos
        // has a folder.
        QCOMPARE(Showing(), Left().pnlFolderSelector);
        QCOMPARE(Left().pnlActiveProfile->text(), QStringLiteral("(Picked profile: Photos)"));
        QCOMPARE(Left().floFolderSelector->Rows().size(), 1);

        Key(Qt::Key_H, QStringLiteral("h"));
        WaitForBrowsing();
        for (const char *Name : {"a.jpg", "b.jpg", "c.jpg"}) {
            QVERIFY2(QFile::exists(fDest + QLatin1String(Name)), Name);
            QVERIFY2(!QFile::exists(fSource + QLatin1String(Name)), Name);
        }
        // One MOVE line for each of the three files.
        QTRY_COMPARE(LinesOf(QStringLiteral("MOVE")).size(), LinesBefore + 3);
        // Only notes.txt is left in the list, and nothing remains checked.
        QCOMPARE(Model().rowCount(), 1);
        QCOMPARE(Model().CheckedCount(), 0);
        QVERIFY2(fBoxes->Texts().isEmpty(), qPrintable(fBoxes->Texts().join(QLatin1Char('\n'))));
        // After the move, the agent returns to its idle state.
        QCOMPARE(fWindow->Wiring().PickerAgent().MovingOrCopying(), TPickerAgentMoveOrCopySet::mcNeither);
    }

    // A database carried over from another computer, or a folder that cannot
    // take files: reported, kept in the file as it is, and never made anywhere.
    void foldersThatCannotTakeFilesAreRefused_data()
    {
        QTest::addColumn<QString>("Folder"); // "@" stands for the test's folder
        QTest::addColumn<bool>("ReportedAtLoad");
        QTest::addColumn<QString>("Reason");
        // Paths that cannot belong to this computer are reported when the database loads; a file
        // or an unmounted drive only shows when the move is tried.
        QTest::newRow("Windows path") << "Z:\\Photos\\2019" << true << "is not a folder on this computer";
        QTest::newRow("relative path") << "Photos/2019" << true << "is not a folder on this computer";
        QTest::newRow("names a file") << "@/Camera/notes.txt" << false << "is a file, not a folder";
        QTest::newRow("drive not mounted") << "/media/tidymoor-nosuchdisk/Photos" << false << "not mounted";
    }
    void foldersThatCannotTakeFilesAreRefused()
    {
        QFETCH(QString, Folder);
        QFETCH(bool, ReportedAtLoad);
        QFETCH(QString, Reason);
        Folder.replace(QLatin1Char('@'), fRoot->path());
        TTempHome Home; // the database is read afresh from a home of its own
        // A one-profile database in the stored format, with CRLF line ends: Photos under key 'p',
        // taking JPG, with folder key 's' leading to Folder.
        const QByteArray Database
            = "[Profile-0000]\r\nNAME=Photos\r\nKEY=p\r\nEXT-000=JPG\r\nDIR-s=" + Folder.toUtf8() + "\r\n";
        Start({"a.jpg", "notes.txt"}, {}, Database);
        QCOMPARE(fBoxes->Texts().filter(QStringLiteral("not folders on this computer")).size(), ReportedAtLoad ? 1 : 0);
        if (ReportedAtLoad)
            QVERIFY(fBoxes->Texts().filter(QStringLiteral("not folders on this computer")).at(0).contains(Folder));
        fBoxes->Clear();
        const auto Listing = [](const QString &Place) {
            return QDir(Place).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        // Listings taken before the move show afterwards that nothing was created, for example a
        // relative "Photos/2019" under the working folder.
        const QStringList InWorkingFolder = Listing(QDir::currentPath());
        const QStringList InHome = Listing(Home.Path());

        CheckByKeys({"a.jpg"});
        Key(Qt::Key_F7);
        Key(Qt::Key_S, QStringLiteral("s"));
        WaitForBrowsing();
        QCOMPARE(fBoxes->Texts().size(), 1);
        QVERIFY2(fBoxes->Texts().at(0).contains(Reason), qPrintable(fBoxes->Texts().at(0)));
        // The file is untouched: still in the source, with its original contents.
        QCOMPARE(TTestTree::Read(fSource + QStringLiteral("a.jpg")), QByteArray("a.jpg"));
        QCOMPARE(Listing(QDir::currentPath()), InWorkingFolder);
        QCOMPARE(Listing(Home.Path()), InHome);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/media/tidymoor-nosuchdisk")));
        // The stored path is kept for the user to replace.
        TIniStorage Stored;
        QVERIFY(Stored.SetFileName(TAppState::Instance().DataFolder + QStringLiteral("Tidymoor_DB.ini")).Ok());
        QCOMPARE(Stored.ReadString(QStringLiteral("Profile-0000"), QStringLiteral("DIR-s")), Folder);
    }

    void oneProfileHoldingAllFilesIsPickedAtOnceAndEscapeReturns()
    {
        Start({"a.jpg", "b.jpg"}, {Photos()});
        CheckByKeys({"a.jpg", "b.jpg"});
        // F8 copies. Photos holds both files, so the profile stage is skipped and the folder
        // picker opens straight away.
        Key(Qt::Key_F8);
        QCOMPARE(Showing(), Left().pnlFolderSelector);
        QCOMPARE(Left().lblMoveCopyOnFolderPicker->text(), QStringLiteral("Copying 2 files..."));
        Key(Qt::Key_Escape);
        QCOMPARE(Showing(), Left().pnlMasterFolderList);
        QCOMPARE(fWindow->Wiring().PickerAgent().MovingOrCopying(), TPickerAgentMoveOrCopySet::mcNeither);
        QVERIFY(QDir(fDest).isEmpty());
        // A copy leaves the files and their check marks as they were.
        Key(Qt::Key_F8);
        Key(Qt::Key_H, QStringLiteral("h"));
        WaitForBrowsing();
        QVERIFY(QFile::exists(fDest + QStringLiteral("a.jpg")) && QFile::exists(fSource + QStringLiteral("a.jpg")));
        QCOMPARE(Model().CheckedCount(), 2);
    }

    void filesOfNoProfileAreConfirmedThenMovedWithTheOthers()
    {
        Start({"a.jpg", "readme.txt"}, {Photos()});
        CheckByKeys({"a.jpg", "readme.txt"});
        // The answer is set before F7 so that the confirmation box is accepted as soon as it
        // shows.
        fBoxes->Answer(TMessageService::Ok);
        Key(Qt::Key_F7);
        QCOMPARE(fBoxes->Texts().size(), 1);
        QVERIFY(fBoxes->Texts().first().endsWith(QStringLiteral("unmatched files:\n\n") + fSource
                                                  + QStringLiteral("readme.txt")));
        // Not picked by itself: the user confirms the profile.
        QCOMPARE(Showing(), Left().pnlProfileSelector);
        Key(Qt::Key_P, QStringLiteral("p"));
        Key(Qt::Key_H, QStringLiteral("h"));
        WaitForBrowsing();
        QVERIFY(QFile::exists(fDest + QStringLiteral("a.jpg")));
        QVERIFY(QFile::exists(fDest + QStringLiteral("readme.txt")));
    }

    void noMatchingProfileOffersTheEditorWithTheFilesExtensions()
    {
        Start({"readme.txt", "LICENSE"}, {Photos()});
        CheckByKeys({"readme.txt", "LICENSE"});
        // Cancel on the no-match box keeps the folder list; the second attempt below answers Ok.
        fBoxes->Answer(TMessageService::Cancel);
        Key(Qt::Key_F7);
        QCOMPARE(fBoxes->Texts(), QStringList{TProfileMatch::NoMatchText()});
        QCOMPARE(fBoxes->Titles(), QStringList{QStringLiteral("Tidymoor - No Matching Profiles")});
        QCOMPARE(Showing(), Left().pnlMasterFolderList);
        fBoxes->Answer(TMessageService::Ok);
        Key(Qt::Key_F7);
        // A new profile opens in the editor, holding the files' extensions.
        QCOMPARE(Showing(), Left().pnlEditProfile);
        QStringList Extensions;
        // Only buttons named "EXT_..." are extensions. The list is sorted so that the check does
        // not rest on button order.
        for (const TPickerButton *Button : Left().floExtensions->findChildren<TPickerButton *>())
            if (Button->objectName().startsWith(QLatin1String("EXT_")))
                Extensions << Button->text();
        Extensions.sort();
        QCOMPARE(Extensions, (QStringList{QStringLiteral("(NOEXT)"), QStringLiteral("TXT")}));
    }

    void sameFolderAndVanishedFilesAreReportedNotMoved()
    {
        // The "Here" profile's folder key 'x' leads back to the source folder itself.
        Start({"a.jpg", "b.jpg"}, {Photos(), {QStringLiteral("Here"), QLatin1Char('s'), {QStringLiteral("JPG")},
                                              QLatin1Char('x'), fSource}});
        CheckByKeys({"a.jpg", "b.jpg"});
        Key(Qt::Key_F7);
        Key(Qt::Key_S, QStringLiteral("s"));
        Key(Qt::Key_X, QStringLiteral("x"));
        WaitForBrowsing();
        QCOMPARE(fBoxes->Texts(), QStringList{QStringLiteral("The source and destination folders are the same")});
        QVERIFY(QFile::exists(fSource + QStringLiteral("a.jpg")));

        // b.jpg goes away behind the program's back: a.jpg still moves, then the full refresh.
        fBoxes->Clear();
        Key(Qt::Key_F7);
        Key(Qt::Key_P, QStringLiteral("p"));
        // b.jpg is removed after the profile is picked but before the folder key starts the move.
        QVERIFY(QFile::remove(fSource + QStringLiteral("b.jpg")));
        Key(Qt::Key_H, QStringLiteral("h"));
        WaitForBrowsing();
        QVERIFY(QFile::exists(fDest + QStringLiteral("a.jpg")));
        QCOMPARE(fBoxes->Texts(), QStringList{QStringLiteral(
                                      "One or more files were removed from this folder outside of Tidymoor's "
                                      "control. We must (necessarily) perform a full refresh of the file list.")});
        // a.jpg has moved and b.jpg is gone, so the refreshed list is empty.
        QTRY_COMPARE(Model().rowCount(), 0);
    }

    void skippedFileStaysCheckedAndNumberedNameTakesTheNextFreeNumber()
    {
        Start({"a.jpg", "b.jpg", "c.jpg"}, {Photos()});
        // c.jpg and c_0001.jpg already exist at the destination, so numbering c.jpg has to pass
        // over 0001 and land on c_0002.jpg.
        Write(fDest + QStringLiteral("b.jpg"), "theirs");
        Write(fDest + QStringLiteral("c.jpg"), "theirs");
        Write(fDest + QStringLiteral("c_0001.jpg"), "theirs");
        CheckByKeys({"a.jpg", "b.jpg", "c.jpg"});
        Key(Qt::Key_F7);
        // Files go last to first: c first (numbered), then b (skipped).
        QStringList Asked;
        WhenConflictShows(
            [&Asked](TfmMoveCopyConflict &Dialog) {
                Asked << Dialog.windowTitle();
                if (Dialog.OriginalName() == QStringLiteral("b.jpg"))
                    return Click(Dialog, "btnSkipFile");
                // Chooses the numbered name first, then confirms with Yes.
                Click(Dialog, "cbAppend0000");
                Click(Dialog, "btnYes");
            },
            2);
        Key(Qt::Key_H, QStringLiteral("h"));
        WaitForBrowsing();
        QCOMPARE(Asked, (QStringList{QStringLiteral("Tidymoor - c.jpg already exists in the destination folder"),
                                     QStringLiteral("Tidymoor - b.jpg already exists in the destination folder")}));
        QCOMPARE(TTestTree::Read(fDest + QStringLiteral("c_0002.jpg")), QByteArray("c.jpg"));
        QCOMPARE(TTestTree::Read(fDest + QStringLiteral("b.jpg")), QByteArray("theirs"));
        QVERIFY(QFile::exists(fDest + QStringLiteral("a.jpg")));
        // The skipped b.jpg is the only file left in the source and keeps its check mark.
        QTRY_COMPARE(Model().rowCount(), 1);
        QTRY_COMPARE(Model().CheckedCount(), 1);
        QVERIFY(Model().IsChecked(Model().RowOfName(QStringLiteral("b.jpg"))));
    }

    void overwriteReplacesTheFileAtTheTarget()
    {
        Start({"b.jpg"}, {Photos()});
        Write(fDest + QStringLiteral("b.jpg"), "theirs");
        CheckByKeys({"b.jpg"});
        Key(Qt::Key_F7);
        WhenConflictShows([](TfmMoveCopyConflict &Dialog) {
            Click(Dialog, "cbOverwrite");
            Click(Dialog, "btnYes");
        });
        Key(Qt::Key_H, QStringLiteral("h"));
        WaitForBrowsing();
        QCOMPARE(TTestTree::Read(fDest + QStringLiteral("b.jpg")), QByteArray("b.jpg"));
        QVERIFY(!QFile::exists(fSource + QStringLiteral("b.jpg")));
        // One file at the destination proves the overwrite replaced b.jpg instead of adding a
        // numbered copy.
        QCOMPARE(QDir(fDest).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void cancelBetweenFilesLogsItAndStops()
    {
        Start({"a.jpg", "b.jpg", "c.jpg"}, {Photos()});
        Write(fDest + QStringLiteral("b.jpg"), "theirs");
        CheckByKeys({"a.jpg", "b.jpg", "c.jpg"});
        Key(Qt::Key_F7);
        const int CancelsBefore = LinesOf(QStringLiteral("CANCEL")).size();
        // While b's clash is up, c has gone; the user asks the progress window to stop.
        WhenConflictShows([](TfmMoveCopyConflict &Dialog) {
            // The progress window is reached through the conflict dialog's parent.
            auto *Progress = qobject_cast<TfmProgress *>(Dialog.parentWidget()->findChild<TfmProgress *>());
            QVERIFY(Progress);
            Progress->btnCancel->click();
            QCOMPARE(Progress->btnCancel->text(), QStringLiteral("Canceling..."));
            Click(Dialog, "btnSkipFile");
        });
        Key(Qt::Key_H, QStringLiteral("h"));
        WaitForBrowsing();
        // Files go last to first: c.jpg had already moved, b.jpg was skipped, and the cancel
        // stopped the move before a.jpg.
        QVERIFY(QFile::exists(fDest + QStringLiteral("c.jpg")));
        QVERIFY(QFile::exists(fSource + QStringLiteral("a.jpg")));
        QVERIFY(QFile::exists(fSource + QStringLiteral("b.jpg")));
        QTRY_COMPARE(LinesOf(QStringLiteral("CANCEL")).size(), CancelsBefore + 1);
        QVERIFY(LinesOf(QStringLiteral("CANCEL")).last().contains(QStringLiteral("Copy/Move operation canceled by user.")));
        // Both files that did not move stay checked.
        QTRY_COMPARE(Model().CheckedCount(), 2);
    }
};

QTEST_MAIN(TestMoveCopyByKeys)
#include "tst_MoveCopyByKeys.moc"
