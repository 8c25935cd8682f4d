/*
 * Drives TBrowsingController through the widgets it is given: keys on the file list, its click
 * handlers, the address bar and the places box. Everything runs against a fixture folder in a
 * temporary home. init builds fresh widgets and a controller for each test and shows the fixture.
 * cleanup destroys them, so checks, selections and message boxes never carry over between tests.
 * The tests check the checked-file counter, bulk commands, the info boxes and their sizes, key
 * commands, navigation, opening files through recording shell scripts, and reactions to files and
 * drives changing outside the program. Tests that change the fixture restore it at the end.
 */
#include "common/TAppState.h"
#include "common/TPreferences.h"
#include "preview/TBkgrdThread_FileInfo.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TPlacesCombo.h"
#include "support/TFakePreviewShell.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestMount.h"
#include "support/TTestShell.h"
#include "support/TTestTree.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

// The browsing pane driven through its controls, in a temporary home.
class TestBrowsingController : public QObject
{
    Q_OBJECT

private:
    // Holds one.txt, two.txt, three.log, four.bin and "five and six.dat" of 1024 bytes each. It
    // also holds A with sub/a (2048 bytes) and B with b (3072 bytes), which makes seven rows.
    QString fRoot;   // the fixture folder: two folders and five files
    QString fTools;  // programs that record how they were started
    // Replaced in each init. It records the texts of the boxes shown and answers them as the test
    // says.
    TScriptedMessageService *fBoxes = nullptr;
    std::unique_ptr<QWidget> fWindow;
    TFakePreviewShell fPreview;
    TTestShell fShell;
    std::unique_ptr<TBrowsingController> fController;
    // The widgets built in init, which the controller works on.
    TBrowsingWidgets fWidgets;

    TFileListModel &Model() { return fController->Model(); }
    int Counter() { return fWidgets.nboxCheckCount->value(); }
    QString Box(const char *Name) { return fWindow->findChild<QLineEdit *>(Name)->text(); }

    bool ShowFolder(const QString &Folder)
    {
        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        // The spy is made before the call so a populate during the call is not missed. The result
        // is false if the folder is refused or the list is not filled within 5 seconds.
        return fController->ShowFolder(Folder) && Populated.wait(5000);
    }

    // Moves the cursor to Row as the user would, by keys.
    void GoToRow(int Row)
    {
        // Home first makes the result independent of where the cursor was. Each Down changes the
        // current row as a user's would, so selection and previews follow.
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Home);
        for (int I = 0; I < Row; ++I)
            QTest::keyClick(fWidgets.jamFiles, Qt::Key_Down);
    }

    void WriteTool(const QString &Name, const QString &Script)
    {
        const QString Path = fTools + QLatin1Char('/') + Name;
        TTestTree::Write(Path, ("#!/bin/sh\n" + Script + "\n").toUtf8());
        // Owner execute permission lets the script run when found on PATH.
        QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString WaitForFile(const QString &Path)
    {
        // The recorder creates the file before it writes into it.
        for (int Waited = 0; Waited < 50 && QFileInfo(Path).size() == 0; ++Waited)
            QTest::qWait(100);
        return QString::fromUtf8(TTestTree::Read(Path)).trimmed();
    }

private slots:
    void initTestCase()
    {
        fRoot = QDir::homePath() + QStringLiteral("/fixture");
        for (const char *Name : {"one.txt", "two.txt", "three.log", "four.bin", "five and six.dat"})
            TTestTree::Write(fRoot + QLatin1Char('/') + QString::fromLatin1(Name), QByteArray(1024, 'x'));
        TTestTree::Write(fRoot + QStringLiteral("/A/sub/a"), QByteArray(2048, 'a'));
        TTestTree::Write(fRoot + QStringLiteral("/B/b"), QByteArray(3072, 'b'));
        fTools = QDir::homePath() + QStringLiteral("/tools");
        QDir().mkpath(fTools);
        // Only our recording programs can be found: nothing real is ever started.
        qputenv("PATH", QFile::encodeName(fTools) + ":/usr/bin:/bin");
        // Set before any controller is built.
        TAppState::Instance().StartupFinished = true;
    }

    void init()
    {
        // A new service for each test, so Texts() only holds boxes from this test.
        fBoxes = &TScriptedMessageService::InstallNew();
        fWindow = std::make_unique<QWidget>();
        auto *Master = new QWidget(fWindow.get());
        auto *Strip = new QWidget(fWindow.get());
        auto *Layout = new QVBoxLayout(fWindow.get());
        Layout->addWidget(Strip);
        Layout->addWidget(Master);
        fWidgets = TBrowsingWidgets::Build(Master, Strip);
        // textFilesOpenInTheDefaultTextEditorWhenAskedTo sets a type lookup. Resetting it here
        // keeps later tests from inheriting it.
        fPreview.TypeOf = {};
        fController = std::make_unique<TBrowsingController>(fWidgets, fPreview, fShell);
        fWindow->resize(700, 500);
        fWindow->show();
        QVERIFY(ShowFolder(fRoot));
        // Key clicks in the tests go to the file list.
        fWidgets.jamFiles->setFocus();
    }

    void cleanup()
    {
        fController.reset();
        fWindow.reset();
    }

    void counterFollowsChecksRefreshesAndFolderChanges()
    {
        for (int Row : {2, 3, 4}) {
            GoToRow(Row);
            QTest::keyClick(fWidgets.jamFiles, Qt::Key_Space);
        }
        // Rows 2, 3 and 4 are checked. The next Space hits row 4 again and unchecks it, so the
        // count drops to 2.
        QCOMPARE(Counter(), 3);
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Space);
        QCOMPARE(Counter(), 2);

        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        fController->mniRefreshClick();
        // The counter drops to zero as soon as a refresh starts, not only when the list is filled
        // again.
        QCOMPARE(Counter(), 0);
        QVERIFY(Populated.wait(5000));
        QCOMPARE(Counter(), 0);

        GoToRow(2);
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Space);
        QCOMPARE(Counter(), 1);
        // Opening another folder resets the counter too.
        QVERIFY(ShowFolder(fRoot + QStringLiteral("/A")));
        QCOMPARE(Counter(), 0);
    }

    void bulkCommandsCheckAndSelectWithoutPreviews()
    {
        QSignalSpy Previews(fController.get(), &TBrowsingController::PreviewRequested);
        QSignalSpy BusyCalls(fController.get(), &TBrowsingController::BusyChanged);
        GoToRow(2);
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Space);
        // Row 2 was checked by Space. The two Shift+Down presses extend the selection to rows 2 to
        // 4.
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Down, Qt::ShiftModifier);
        Previews.clear();

        fController->mniCheckAllSelectedClick();
        QCOMPARE(Counter(), 3);
        QVERIFY(Model().IsChecked(2) && Model().IsChecked(3) && Model().IsChecked(4));

        fWidgets.jamFiles->clearSelection();
        Previews.clear();
        fController->mniSelectForDragDropClick();
        // The checked rows, 2 to 4, become the selection.
        QCOMPARE(fWidgets.jamFiles->selectionModel()->selectedRows(), QModelIndexList({Model().index(2, 0), Model().index(3, 0), Model().index(4, 0)}));

        fController->UnselectAllClick();
        QCOMPARE(Counter(), 0);
        QVERIFY(!fWidgets.jamFiles->selectionModel()->hasSelection());
        QCOMPARE(Previews.size(), 0);
        // Three bulk commands produced six BusyChanged signals and no previews. The two more after
        // SelectAll below follow the same two-per-command pattern.
        QCOMPARE(BusyCalls.size(), 6);

        fController->SelectAllClick();
        // All seven fixture rows, both folders and five files, are selected.
        QCOMPARE(fWidgets.jamFiles->selectionModel()->selectedRows().size(), 7);
        QCOMPARE(BusyCalls.size(), 8);
    }

    void selectingAFileFillsThePanelAndHandsItToThePreview()
    {
        QSignalSpy Previews(fController.get(), &TBrowsingController::PreviewRequested);
        const int Row = Model().RowOfName(QStringLiteral("one.txt"));
        GoToRow(Row);
        QVERIFY(!Previews.isEmpty());
        QCOMPARE(Previews.last()[0].toString(), fRoot + QStringLiteral("/one.txt"));
        QCOMPARE(Previews.last()[1].toInt(), Row);
        QCOMPARE(Previews.last()[2].toBool(), false);
        QCOMPARE(fController->CurrentListItem(), fRoot + QStringLiteral("/one.txt"));
        // The size box shows one.txt's 1024 bytes as 1.00 KB.
        QCOMPARE(Box("ledFileSize"), QStringLiteral("1.00 KB"));
        QVERIFY(!Box("ledModified").isEmpty());
        QVERIFY(!Box("ledAccessed").isEmpty());
        // The address bar holds the folder, not the selected file.
        QCOMPARE(fWidgets.edtFullFileName->text(), fRoot);

        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Down, Qt::ShiftModifier);
        // With two rows selected, every info box is empty.
        for (const char *Name : {"ledCreated", "ledModified", "ledAccessed", "ledFileSize"})
            QCOMPARE(Box(Name), QString());
    }

    void selectingFolderBWhileAIsMeasuredShowsBsTotal()
    {
        // 150 nested folders make measuring A slow enough to still be running when B is selected.
        for (int I = 0; I < 150; ++I)
            TTestTree::Write(fRoot + QStringLiteral("/A/deep%1/f").arg(I), "x");
        GoToRow(Model().RowOfName(QStringLiteral("A")));
        QCOMPARE(Box("ledFileSize").isEmpty() || Box("ledFileSize") == "Calculating...", true);
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Down);
        QCOMPARE(Model().FilePath(fWidgets.jamFiles->currentIndex().row()), fRoot + QStringLiteral("/B"));
        QTRY_COMPARE(Box("ledFileSize"), QStringLiteral("3.00 KB"));
        QTest::qWait(300); // a late result of A must not replace B's
        QCOMPARE(Box("ledFileSize"), QStringLiteral("3.00 KB"));
        // Removes the extra folders so later tests see the fixture unchanged.
        for (int I = 0; I < 150; ++I)
            QDir(fRoot + QStringLiteral("/A/deep%1").arg(I)).removeRecursively();
    }

    void aFileSelectedAfterAFolderKeepsItsOwnSize()
    {
        GoToRow(Model().RowOfName(QStringLiteral("A")));
        GoToRow(Model().RowOfName(QStringLiteral("four.bin")));
        // Gives A's measurement time to finish. Its 2.00 KB must not replace the file's 1.00 KB.
        QTest::qWait(500);
        QCOMPARE(Box("ledFileSize"), QStringLiteral("1.00 KB"));
    }

    void listKeysRunTheirCommands()
    {
        QSignalSpy Move(fController.get(), &TBrowsingController::MoveRequested);
        QSignalSpy Copy(fController.get(), &TBrowsingController::CopyRequested);
        QSignalSpy Rename(fController.get(), &TBrowsingController::RenameRequested);
        QSignalSpy Delete(fController.get(), &TBrowsingController::DeleteRequested);
        // Counts calls on the test shell during these key presses only.
        fShell.Stops = 0;
        QSignalSpy FolderChanged(&Model(), &TFileListModel::FolderChanged);
        GoToRow(0);
        for (Qt::Key Key : {Qt::Key_F7, Qt::Key_F8, Qt::Key_F2, Qt::Key_Delete, Qt::Key_Return})
            QTest::keyClick(fWidgets.jamFiles, Key);
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(Move.size(), 1);
        QCOMPARE(Copy.size(), 1);
        QCOMPARE(Rename.size(), 1);
        QCOMPARE(Delete.size(), 2);
        QCOMPARE(Delete[0][0].toBool(), false);
        QCOMPARE(Delete[1][0].toBool(), true);
        QCOMPARE(fShell.Stops, 1);
        QCOMPARE(FolderChanged.size(), 0); // Enter opened nothing
    }

    void spaceChecksTheSelectedRowsByKeyboard()
    {
        const int One = Model().RowOfName(QStringLiteral("one.txt"));
        GoToRow(One);
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Down, Qt::ShiftModifier);
        // A single Space checks both selected rows, and a second Space unchecks both.
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Space);
        QCOMPARE(Counter(), 2);
        QVERIFY(Model().IsChecked(One) && Model().IsChecked(One + 1));
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Space);
        QCOMPARE(Counter(), 0);
    }

    void addressBarNavigatesToFoldersOnly()
    {
        // A bare name is taken relative to the folder shown.
        fWidgets.edtFullFileName->setText(QStringLiteral("B"));
        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        QTest::keyClick(fWidgets.edtFullFileName, Qt::Key_Return);
        QVERIFY(Populated.wait(5000));
        QCOMPARE(Model().Folder(), fRoot + QStringLiteral("/B"));

        fWidgets.edtFullFileName->setText(fRoot + QStringLiteral("/one.txt"));
        QTest::keyClick(fWidgets.edtFullFileName, Qt::Key_Return);
        // A path to a file is refused with a message, and the folder shown does not change.
        QCOMPARE(fBoxes->Texts(), QStringList({"Invalid path..."}));
        QCOMPARE(Model().Folder(), fRoot + QStringLiteral("/B"));

        // Surrounding spaces are ignored, so the input names the root folder.
        fWidgets.edtFullFileName->setText(QStringLiteral("  /  "));
        QTest::keyClick(fWidgets.edtFullFileName, Qt::Key_Return);
        QVERIFY(Populated.wait(5000));
        QCOMPARE(Model().Folder(), QStringLiteral("/"));
    }

    void placesBoxAndGoUpNavigate()
    {
        // Each places entry carries its folder path as item data.
        const int Documents = fWidgets.jamDrives->findData(QDir::homePath() + QStringLiteral("/Documents"));
        QVERIFY(Documents >= 0);
        QVERIFY(fWidgets.jamDrives->findData(QStringLiteral("/")) >= 0);
        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        emit fWidgets.jamDrives->activated(Documents);
        QVERIFY(Populated.wait(5000));
        QCOMPARE(Model().Folder(), QDir::homePath() + QStringLiteral("/Documents"));
        QCOMPARE(fWidgets.jamDrives->currentIndex(), Documents);

        fController->btnGoUpClick();
        QVERIFY(Populated.wait(5000));
        QCOMPARE(Model().Folder(), QDir::homePath());
        // Going up puts the cursor on the folder just left.
        QCOMPARE(Model().FilePath(fWidgets.jamFiles->currentIndex().row()), QDir::homePath() + "/Documents");

        QVERIFY(ShowFolder(QStringLiteral("/")));
        QSignalSpy FolderChanged(&Model(), &TFileListModel::FolderChanged);
        fController->btnGoUpClick();
        // The root has no parent, so going up there changes nothing.
        QCOMPARE(FolderChanged.size(), 0);
    }

    void doubleClickOpensFoldersAndFiles()
    {
        // The offscreen platform has no program to open files with: the failure is reported.
        GoToRow(Model().RowOfName(QStringLiteral("five and six.dat")));
        const QModelIndex File = fWidgets.jamFiles->currentIndex();
        fController->jamFilesDblClick(File);
        // The offscreen platform has nothing to open the file with, so a single failure box
        // appears.
        QCOMPARE(fBoxes->Texts(), QStringList({"Something went wrong while trying to process that..."}));
        QFile::remove(Model().FilePath(File.row()));
        fController->jamFilesDblClick(File);
        // Once the file is gone, the double-click shows two more boxes, and the last one reports
        // the removal.
        QCOMPARE(fBoxes->Texts().size(), 3);
        QVERIFY(fBoxes->Texts()[2].startsWith(QStringLiteral("One or more files were removed")));
        // Puts the file back for later tests.
        TTestTree::Write(Model().FilePath(File.row()), "back");

        QSignalSpy Cleared(fController.get(), &TBrowsingController::ClearPreviewRequested);
        QSignalSpy FolderChanged(&Model(), &TFileListModel::FolderChanged);
        // Extends the selection to two rows. A double-click with more than one row selected only
        // clears the preview.
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Up, Qt::ShiftModifier);
        fController->jamFilesDblClick(File);
        QCOMPARE(Cleared.size(), 1);
        QCOMPARE(FolderChanged.size(), 0);

        GoToRow(Model().RowOfName(QStringLiteral("B")));
        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        fController->jamFilesDblClick(fWidgets.jamFiles->currentIndex());
        QVERIFY(Populated.wait(5000));
        QCOMPARE(Model().Folder(), fRoot + QStringLiteral("/B"));
    }

    void textFilesOpenInTheDefaultTextEditorWhenAskedTo()
    {
        // The recorder writes its arguments, one per line, into $HOME/edited.
        WriteTool(QStringLiteral("recorder"), QStringLiteral("printf '%s\\n' \"$@\" > \"$HOME/edited\""));
        const QString Applications = QDir::homePath() + QStringLiteral("/.local/share/applications");
        // A desktop entry and mimeapps.list in the temporary home make the recorder the default
        // program for text/plain.
        TTestTree::Write(Applications + QStringLiteral("/recorder.desktop"),
                          "[Desktop Entry]\nType=Application\nName=Recorder\nExec=recorder %f\n"
                          "MimeType=text/plain;\n");
        TTestTree::Write(QDir::homePath() + QStringLiteral("/.config/mimeapps.list"),
                          "[Default Applications]\ntext/plain=recorder.desktop\n");
        TPreferences::Current().LoadDefTextHandlerOnDBLClick = true;
        // Only LOG counts as text, so three.log takes the text-editor path.
        fPreview.TypeOf = [](const QString &Ext) { return Ext == QLatin1String("LOG") ? etText : etNotSet; };
        GoToRow(Model().RowOfName(QStringLiteral("three.log")));
        fController->jamFilesDblClick(fWidgets.jamFiles->currentIndex());
        // Turned off right after the double-click so later tests do not inherit the setting.
        TPreferences::Current().LoadDefTextHandlerOnDBLClick = false;
        QCOMPARE(WaitForFile(QDir::homePath() + QStringLiteral("/edited")), fRoot + QStringLiteral("/three.log"));
        QCOMPARE(fBoxes->Texts(), QStringList());
    }

    void commandWindowOpensInTheListedFolderOrSaysWhy()
    {
        // TERMINAL names the script, which writes the folder it was started in to $HOME/terminal.
        qputenv("TERMINAL", QFile::encodeName(fTools + QStringLiteral("/term")));
        WriteTool(QStringLiteral("term"), QStringLiteral("pwd > \"$HOME/terminal\""));
        // The typed path was never entered, so the terminal opens in the folder listed, fRoot.
        fWidgets.edtFullFileName->setText(QStringLiteral("/etc")); // typed, not entered
        fController->OpenaCommandWindowintheCurrentDirectory1Click();
        QCOMPARE(WaitForFile(QDir::homePath() + QStringLiteral("/terminal")), fRoot);

        qunsetenv("TERMINAL");
        fController->OpenaCommandWindowintheCurrentDirectory1Click();
        QCOMPARE(fBoxes->Texts().size(), 1);
        // Without TERMINAL the single box names the variable.
        QVERIFY(fBoxes->Texts()[0].contains(QStringLiteral("TERMINAL")));
    }

    // Another program changes and then removes the previewed file, and removes a checked one.
    void thePreviewAndTheCounterFollowOutsideChanges()
    {
        const QString Shown = fRoot + QStringLiteral("/one.txt");
        GoToRow(Model().RowOfName(QStringLiteral("two.txt")));
        QTest::keyClick(fWidgets.jamFiles, Qt::Key_Space);
        GoToRow(Model().RowOfName(QStringLiteral("one.txt")));
        QCOMPARE(Counter(), 1);
        QSignalSpy Previews(fController.get(), &TBrowsingController::PreviewRequested);
        QSignalSpy Clears(fController.get(), &TBrowsingController::ClearPreviewRequested);

        // one.txt grows from 1024 to 5000 bytes. 5000 / 1024 is about 4.88, so the preview is
        // requested again and the size box reads 4.88 KB.
        TTestTree::Write(Shown, QByteArray(5000, 'y'));
        QTRY_VERIFY_WITH_TIMEOUT(!Previews.isEmpty(), 2000);
        QCOMPARE(Previews.last()[0].toString(), Shown);
        QTRY_COMPARE_WITH_TIMEOUT(Box("ledFileSize"), QStringLiteral("4.88 KB"), 2000);

        QVERIFY(QFile::remove(fRoot + QStringLiteral("/two.txt")));
        // Removing the checked two.txt takes it out of the count.
        QTRY_COMPARE_WITH_TIMEOUT(Counter(), 0, 2000);
        QVERIFY(QFile::remove(Shown));
        QTRY_VERIFY_WITH_TIMEOUT(!Clears.isEmpty(), 2000);
        QCOMPARE(Box("ledFileSize"), QString());
        // Restores both files for later tests.
        TTestTree::Write(Shown, QByteArray(1024, 'x'));
        TTestTree::Write(fRoot + QStringLiteral("/two.txt"), QByteArray(1024, 'x'));
    }

    // Files arriving above the rows the user looks at leave those rows in place.
    void theRowsInViewStayWhenFilesArriveAbove()
    {
        const QString Folder = QDir::homePath() + QStringLiteral("/many");
        for (int I = 0; I < 300; ++I)
            TTestTree::Write(Folder + QStringLiteral("/m%1.txt").arg(I, 3, 10, QLatin1Char('0')), "x");
        QVERIFY(ShowFolder(Folder));
        // Row 150 is scrolled to the top, so rows exist both above and below the view.
        fWidgets.jamFiles->scrollTo(Model().index(150, 0), QAbstractItemView::PositionAtTop);
        const QString Top = fWidgets.jamFiles->indexAt(QPoint(1, 1)).data().toString();
        QVERIFY(fWidgets.jamFiles->verticalScrollBar()->value() > 0);
        for (int I = 0; I < 20; ++I)
            TTestTree::Write(Folder + QStringLiteral("/a%1.txt").arg(I), "x");
        // Twenty new files make 320 rows. The row that was at the top must still be there after
        // they arrive.
        QTRY_COMPARE_WITH_TIMEOUT(Model().rowCount(), 320, 2000);
        QCOMPARE(fWidgets.jamFiles->indexAt(QPoint(1, 1)).data().toString(), Top);
    }

    // A drive mounted while the program runs is listed at once; when the drive of the
    // shown folder goes, one history line says so and the home folder shows.
    void drivesComeAndGo()
    {
        const QString Card = QDir::homePath() + QStringLiteral("/card");
        QVERIFY(QDir().mkpath(Card));
        QSignalSpy Notes(fController.get(), &TBrowsingController::HistoryNote);
        std::optional<TTestMount> Mount(TTestMount::Tmpfs(Card));
        // Mounting can fail where the test is not allowed to mount, and then the test is skipped.
        if (!Mount->IsMounted())
            QSKIP(TTestMount::SkipReason());
        QTRY_VERIFY_WITH_TIMEOUT(fWidgets.jamDrives->findData(Card) >= 0, 2000);
        TTestTree::Write(Card + QStringLiteral("/DCIM/photo.jpg"), "jpeg");
        QVERIFY(ShowFolder(Card + QStringLiteral("/DCIM")));
        QCOMPARE(Model().rowCount(), 1);

        // Destroying the mount object unmounts the card while its DCIM folder is shown.
        Mount.reset();
        QTRY_COMPARE_WITH_TIMEOUT(Model().Folder(), QDir::homePath(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(fWidgets.jamDrives->findData(Card) < 0, 2000);
        // Gives time for a second note to arrive, so the count of one is meaningful.
        QTest::qWait(300);
        QCOMPARE(Notes.count(), 1);
        QVERIFY(Notes[0][0].toString().contains(Card + QStringLiteral("/DCIM")));
        // The note names the folder that went away. Its second argument is false.
        QCOMPARE(Notes[0][1].toBool(), false);
    }

    void networkPlacesAreOfferedUntilAccepted()
    {
        fBoxes->Answer(TMessageService::Cancel);
        fController->jamDrivesDropDown();
        // A cancelled offer leaves the network places unlisted, and the next drop-down asks again.
        QVERIFY(!fController->NetworkDrivesEnumerated());
        fBoxes->Answer(TMessageService::Yes);
        fController->jamDrivesDropDown();
        QVERIFY(fController->NetworkDrivesEnumerated());
        fController->jamDrivesDropDown();
        // After the offer was accepted, the third drop-down asks nothing, so only two boxes were
        // shown.
        QCOMPARE(fBoxes->Texts().size(), 2);
        QVERIFY(fBoxes->Texts()[0].startsWith(QStringLiteral("Would you like to enumerate your network")));
    }
};

QTEST_MAIN(TestBrowsingController)
#include "tst_TBrowsingController.moc"
