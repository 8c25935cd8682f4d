#include "app/TIdleProcessor.h"
#include "app/TStateUpdater.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TMainActions.h"
#include "common/TAppState.h"
#include "common/TDataFolder.h"
#include "common/TPreferences.h"
#include "fileops/TDeleteCommand.h"
#include "fileops/TFileOps.h"
#include "fileops/THistoryLog.h"
#include "fileops/TJobTracker.h"
#include "fileops/TRecycleBin.h"
#include "fileops/TRenameCommand.h"
#include "fileops/TUndoer.h"
#include "fileops/ui/TDeletionController.h"
#include "fileops/ui/TfmUndo.h"
#include "fileops/ui/TRenameController.h"
#include "platform/TIniStorage.h"
#include "preview/TFileListModel.h"
#include "preview/TFolderFollower.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "support/THeldJob.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"
#include "support/TTestTree.h"

#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// Delete, rename, undo and emptying the trash, driven by their keys on the real
// main window in a temporary home whose trash is the only one the program sees.
class TestTfmMainDeletion : public QObject
{
    Q_OBJECT

private:
    TScriptedMessageService *fBoxes = nullptr;
    std::unique_ptr<TTempHome> fHome;
    std::unique_ptr<TfmMain> fWindow;
    QList<QPointer<QTimer>> fWatchers;
    QString fWork;

    TfmMain &Start()
    {
        TPreferences::Current() = TPreferences();
        TMainWindowFixture::ResetAppState();
        fWindow = TMainWindowFixture::StartWindow();
        fWindow->Wiring().Deletion().UseTrash(TTrash(TMountTable()));
        return *fWindow;
    }

    // Lays the files ("name=content", "folder/") into the work folder and shows it in the list.
    void ShowWork(const QStringList &Files)
    {
        fWork = fHome->Path() + QStringLiteral("/work");
        QVERIFY(QDir().mkpath(fWork));
        TTestTree::Lay(fWork, Files);
        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        QVERIFY(fWindow->Wiring().Browsing().ShowFolder(fWork));
        QVERIFY(Populated.wait(5000));
    }

    TFileListModel &Model() { return fWindow->Wiring().Browsing().Model(); }
    TFileListView *List() { return fWindow->Wiring().Browsing().Widgets().jamFiles; }
    int Counter() { return fWindow->Wiring().Browsing().Widgets().nboxCheckCount->value(); }
    QString Work(const QString &Name) { return fWork + QLatin1Char('/') + Name; }
    QStringList WorkFiles() { return TTestTree::Snapshot(fWork); }
    QStringList TrashFiles()
    {
        return QDir(TTrash::HomeTrashPath() + QStringLiteral("/files"))
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    }

    void Check(const QStringList &Names)
    {
        for (const QString &Name : Names)
            Model().SetChecked(Model().RowOfName(Name), true);
    }

    void Select(const QString &Name) { fWindow->Wiring().Browsing().SelectRow(Model().RowOfName(Name)); }

    QStringList CheckedNames()
    {
        QStringList Names;
        for (const QString &Path : Model().CheckedPaths())
            Names.append(QFileInfo(Path).fileName());
        return Names;
    }

    QString SelectedName()
    {
        const QModelIndexList Rows = List()->selectionModel()->selectedRows();
        return Rows.size() == 1 ? Model().data(Rows.first(), Qt::DisplayRole).toString() : QString();
    }

    // Answers the next modal dialog of type T once it shows; the flag turns true then.
    // The dialogs open without waiting, so the command goes on only after the answer.
    template <typename T>
    std::shared_ptr<bool> OnNextDialog(std::function<void(T *)> Answer)
    {
        auto Answered = std::make_shared<bool>(false);
        auto *Watcher = new QTimer(this);
        fWatchers.append(Watcher);
        connect(Watcher, &QTimer::timeout, this, [Watcher, Answer, Answered] {
            if (auto *Dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                Watcher->stop();
                Answer(Dialog);
                *Answered = true;
            }
        });
        Watcher->start(10);
        return Answered;
    }

    // A shortcut of the window; a closed dialog may have left no window active.
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers)
    {
        fWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
        QTest::keyClick(fWindow.get(), Key, Modifiers);
    }

    // The window with one file, "a", deleted into the trash: something to undo.
    TfmMain &StartWithOneTrashedFile()
    {
        TfmMain &Window = Start();
        ShowWork({"a=1"});
        Select(QStringLiteral("a"));
        Delete();
        return Window;
    }

    // Deletes, undo and emptying the trash run as jobs: waits for the one started.
    void WaitForCommand()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!fWindow->FileCommandRunning(), 20000);
    }

    // Del (Shift+Del for good) in the list, through to the command's end.
    void Delete(Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(List(), Qt::Key_Delete, Modifiers);
        WaitForCommand();
    }

    // Presses Ctrl+Z and answers the undo dialog with Undo; returns its rows.
    QStringList Undo()
    {
        auto Rows = std::make_shared<QStringList>();
        const std::shared_ptr<bool> Answered = OnNextDialog<TfmUndo>([Rows](TfmUndo *Dialog) {
            for (int I = 0; I < Dialog->lvUndo->topLevelItemCount(); ++I) {
                const QTreeWidgetItem *Row = Dialog->lvUndo->topLevelItem(I);
                Rows->append(Row->text(0) + QLatin1Char('|') + Row->text(1) + QLatin1Char('|') + Row->text(2));
            }
            Dialog->btnUndo->click();
        });
        Press(Qt::Key_Z, Qt::ControlModifier);
        if (!QTest::qWaitFor([&Answered] { return *Answered; }, 5000))
            return {QStringLiteral("no undo dialog")};
        WaitForCommand();
        return *Rows;
    }

    // F2 and the typed name; returns the input box's caption | prompt | pre-filled text.
    QString Rename(const QString &Typed)
    {
        auto Asked = std::make_shared<QString>();
        const std::shared_ptr<bool> Answered = OnNextDialog<QInputDialog>([Typed, Asked](QInputDialog *Dialog) {
            *Asked = Dialog->windowTitle() + QLatin1Char('|') + Dialog->labelText() + QLatin1Char('|')
                     + Dialog->textValue();
            Dialog->setTextValue(Typed);
            Dialog->accept();
        });
        QTest::keyClick(List(), Qt::Key_F2);
        if (!QTest::qWaitFor([&Answered] { return *Answered; }, 5000))
            return QStringLiteral("no input box");
        return *Asked;
    }

    static QString LastHistoryLine()
    {
        QCoreApplication::processEvents(); // lines arrive through the event loop
        return THistoryLog::Instance().Lines().value(THistoryLog::Instance().Lines().size() - 1);
    }

private slots:
    void init()
    {
        fBoxes = &TScriptedMessageService::InstallNew();
        fHome = std::make_unique<TTempHome>();
    }

    void cleanup()
    {
        for (const QPointer<QTimer> &Watcher : std::as_const(fWatchers))
            delete Watcher.data();
        fWatchers.clear();
        if (fWindow)
            fWindow->close();
        fWindow.reset();
        fHome.reset();
    }

    void deleteTrashesTheCheckedItemsAndUndoBringsThemBack()
    {
        Start();
        Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fBoxes->Texts(), QStringList({TUndoer::NothingToUndo}));

        ShowWork({"a.txt=alpha", "b.txt=beta", "c.txt=gamma", "keep.txt=stays"});
        const QStringList Before = WorkFiles();
        Check({"a.txt", "b.txt", "c.txt"});
        Delete();

        QCOMPARE(fBoxes->Texts().size(), 1); // the trash needs no confirmation
        QCOMPARE(WorkFiles(), QStringList({"keep.txt=stays"}));
        QCOMPARE(TrashFiles().size(), 3);
        QTRY_COMPARE(Model().rowCount(), 1);
        QCOMPARE(Counter(), 0);
        QCOMPARE(SelectedName(), QStringLiteral("keep.txt"));

        const QStringList Rows = Undo();
        QCOMPARE(Rows.size(), 3);
        for (const QString &Row : Rows)
            QVERIFY2(Row.contains(QStringLiteral("|Delete|") + fWork), qPrintable(Row));
        QCOMPARE(WorkFiles(), Before);
        QVERIFY(TrashFiles().isEmpty());
        QTRY_COMPARE(Model().rowCount(), 4);
        QCOMPARE(fBoxes->Texts().size(), 1);
    }

    // Shift+Del while Delete is off does nothing, and leaves nothing behind for the next Delete.
    void aRefusedShiftDeleteLeavesTheNextDeleteToTheTrash()
    {
        Start();
        ShowWork({"a.txt=alpha"});
        Check({"a.txt"});
        fWindow->ChangeMenuAndButtonStatus(true);
        QTest::keyClick(List(), Qt::Key_Delete, Qt::ShiftModifier);
        QVERIFY(!fWindow->FileCommandRunning());
        fWindow->ChangeMenuAndButtonStatus(false);
        QCOMPARE(WorkFiles(), QStringList({"a.txt=alpha"}));

        fWindow->Actions().Action(TMainCommands::TCommand::actDelete)->trigger();
        WaitForCommand();
        QVERIFY(fBoxes->Texts().isEmpty()); // deleting for good would have asked
        QVERIFY(WorkFiles().isEmpty());
        QCOMPARE(TrashFiles().size(), 1);
    }

    // Album mode pauses while a delete runs, but a save meanwhile keeps the user's choice.
    void aSaveDuringADeleteKeepsTheAlbumMode()
    {
        Start();
        TPreferences::Current().AlbumMode = amAudio;
        ShowWork({"a.txt=alpha"});
        Check({"a.txt"});
        QTest::keyClick(List(), Qt::Key_Delete);
        QVERIFY(fWindow->FileCommandRunning());
        QVERIFY(fWindow->StateUpdater().HardenedUpdateCoreSettings().Ok());
        WaitForCommand();
        TIniStorage Settings;
        QVERIFY(Settings.SetFileName(TAppState::Instance().DataFolder + QStringLiteral("Tidymoor.ini")).Ok());
        QCOMPARE(Settings.ReadInteger(QStringLiteral("SettingsMediaBehavior"), QStringLiteral("AlbumModeSetting"), -1),
                 int(amAudio));
        QCOMPARE(TPreferences::Current().AlbumMode, amAudio);
    }

    // Only deleting for good asks per item: "No" for one of three keeps that one,
    // checked and selected, while the other two are gone.
    void answeringNoForOneOfThreeKeepsItChecked()
    {
        Start();
        ShowWork({"a=1", "b=2", "c=3"});
        Check({"a", "b", "c"});
        fBoxes->Answer(TMessageService::Yes); // c: asked first, the walk runs backwards
        fBoxes->Answer(TMessageService::No);  // b
        fBoxes->Answer(TMessageService::Yes); // a
        Delete(Qt::ShiftModifier);

        QCOMPARE(fBoxes->Texts().size(), 3);
        QCOMPARE(fBoxes->Texts().at(1),
                 "Delete " + Work("b") + "? This is PERMANENT - there is no way to undo this!");
        QCOMPARE(WorkFiles(), QStringList({"b=2"}));
        QTRY_COMPARE(Model().rowCount(), 1);
        QCOMPARE(CheckedNames(), QStringList({"b"}));
        QCOMPARE(SelectedName(), QStringLiteral("b"));
        QCOMPARE(Counter(), 1);
        QVERIFY(TrashFiles().isEmpty());

        // Deletions for good are never offered for undo; the next plain Delete
        // goes to the trash again.
        Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fBoxes->Texts().last(), QString::fromLatin1(TUndoer::NothingToUndo));
        Delete();
        QCOMPARE(fBoxes->Texts().size(), 4);
        QVERIFY(WorkFiles().isEmpty());
        QCOMPARE(TrashFiles(), QStringList({"b"}));
    }

    void anItemRemovedElsewhereMakesTheListRefreshInFull()
    {
        Start();
        ShowWork({"a=1", "b=2", "c=3"});
        Check({"a", "b"});
        QVERIFY(QFile::remove(Work("b")));
        Delete();
        QCOMPARE(fBoxes->Texts(), QStringList({TDeleteCommand::RemovedElsewhereText}));
        QCOMPARE(TrashFiles(), QStringList({"a"}));
        QTRY_COMPARE(Model().rowCount(), 1);
        QCOMPARE(Model().FilePath(0), Work("c"));
        QCOMPARE(Counter(), 0);
    }

    void aLinkToAFolderDeletedForGoodLeavesTheFolderWhole()
    {
        Start();
        ShowWork({"target/inside.txt=whole"});
        QVERIFY(QFile::link(Work("target"), Work("link")));
        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        Model().FullRefresh();
        QVERIFY(Populated.wait(5000));
        QVERIFY(Model().IsFolder(Model().RowOfName(QStringLiteral("link")))); // the list shows the target's kind

        Select(QStringLiteral("link"));
        fBoxes->Answer(TMessageService::Yes);
        Delete(Qt::ShiftModifier);

        QCOMPARE(fBoxes->Texts().size(), 1); // no folder warning: a link is no folder
        QVERIFY(!QFileInfo(Work("link")).isSymLink());
        QCOMPARE(WorkFiles(), QStringList({"target/", "target/inside.txt=whole"}));
        QTRY_COMPARE(Model().rowCount(), 1);
    }

    void undoOfADeletionFailsOnceTheTrashWasEmptied()
    {
        Start();
        ShowWork({"gone.txt=1", "keep.txt=2"});
        Select(QStringLiteral("gone.txt")); // nothing checked: the selected item is deleted
        Delete();
        QCOMPARE(TrashFiles().size(), 1);

        fBoxes->Answer(TMessageService::Yes);
        Press(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        WaitForCommand();
        QCOMPARE(fBoxes->Texts().last(), QString::fromUtf8(TRecycleBin::EmptyQuestion));
        QVERIFY(TrashFiles().isEmpty());

        QCOMPARE(Undo().size(), 1);
        QCOMPARE(fBoxes->Texts().last(), QString::fromLatin1(TUndoer::ErrorSummary));
        QCOMPARE(WorkFiles(), QStringList({"keep.txt=2"}));
        QVERIFY(LastHistoryLine().contains(QStringLiteral(":FAIL   :")));
        // The failed record stays undoable, so the next undo tries it again.
        QCOMPARE(Undo().size(), 1);
    }

    void f2RenamesTheSelectedItemAndUndoRestoresTheName()
    {
        Start();
        ShowWork({"old.txt=1", "taken.txt=2"});
        Select(QStringLiteral("old.txt"));
        QCOMPARE(Rename(QStringLiteral("new.txt")), QStringLiteral("Tidymoor - Change File Name|New Filename|old.txt"));
        QCOMPARE(WorkFiles(), QStringList({"new.txt=1", "taken.txt=2"}));
        // The row stands for the new path now, so the next command uses it.
        const int Row = Model().RowOfName(QStringLiteral("new.txt"));
        QVERIFY(Row >= 0);
        QCOMPARE(Model().FilePath(Row), Work("new.txt"));
        QCOMPARE(SelectedName(), QStringLiteral("new.txt"));
        QCOMPARE(fWindow->Wiring().Browsing().CurrentListItem(), Work("new.txt"));
        QVERIFY(LastHistoryLine().contains(QStringLiteral("RENAME  :SUCCESS:") + Work("old.txt") + " to "
                                           + Work("new.txt")));

        QCOMPARE(Undo(), QStringList({"0|Rename|" + Work("old.txt") + " to " + Work("new.txt")}));
        QCOMPARE(WorkFiles(), QStringList({"old.txt=1", "taken.txt=2"}));
        QVERIFY(LastHistoryLine().contains(QStringLiteral(":SUCCESS:(undo) ")));

        QTRY_VERIFY(Model().RowOfName(QStringLiteral("old.txt")) >= 0);
        Select(QStringLiteral("old.txt"));
        Rename(QStringLiteral("taken.txt"));
        QCOMPARE(fBoxes->Texts().last(), QString::fromLatin1(TRenameCommand::NameTaken));
        QCOMPARE(WorkFiles(), QStringList({"old.txt=1", "taken.txt=2"}));
    }

    void renameWantsOneItemAndACheckedItemMustBeTheSelectedOne()
    {
        Start();
        ShowWork({"a=1", "b=2"});
        Check({QStringLiteral("b")});
        Select(QStringLiteral("a"));
        QTest::keyClick(List(), Qt::Key_F2);
        List()->clearSelection();
        QTest::keyClick(List(), Qt::Key_F2);
        QCOMPARE(fBoxes->Texts(), QStringList(2, TRenameController::SelectOnlyOne));
        QCOMPARE(WorkFiles(), QStringList({"a=1", "b=2"}));
    }

    void undoAndEmptyingWaitWhileABatchRuns()
    {
        TfmMain &Window = StartWithOneTrashedFile();
        THeldJob Batch;
        Window.Wiring().Jobs().Track(Batch, TJobTracker::TScope::Window);
        Batch.Start();
        // The menus take neither meanwhile; reached another way, emptying still waits.
        QAction *Undo = Window.Actions().Action(TMainCommands::TCommand::mniUndo);
        QAction *Empty = Window.Actions().Action(TMainCommands::TCommand::mniEmptyRecycleBin);
        QVERIFY(!Undo->isEnabled() && !Empty->isEnabled());
        Undo->trigger();
        Empty->trigger();
        Window.Wiring().Deletion().mniEmptyRecycleBinClick();
        Batch.Release.release();
        QTRY_VERIFY(!Window.Wiring().Jobs().Busy());
        QVERIFY(Undo->isEnabled() && Empty->isEnabled());
        QCOMPARE(fBoxes->Texts(), QStringList(1, TJobTracker::WaitForBatch));
        QVERIFY(WorkFiles().isEmpty());
        QCOMPARE(TrashFiles().size(), 1);
    }

    // The undo dialog does not hold the program: a batch begun meanwhile makes its Undo wait too.
    void undoConfirmedWhileABatchRunsWaits()
    {
        TfmMain &Window = StartWithOneTrashedFile();
        THeldJob Batch;
        const std::shared_ptr<bool> Answered = OnNextDialog<TfmUndo>([&Window, &Batch](TfmUndo *Dialog) {
            Window.Wiring().Jobs().Track(Batch, TJobTracker::TScope::Window);
            Batch.Start();
            Dialog->btnUndo->click();
        });
        Press(Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(*Answered);
        Batch.Release.release();
        QTRY_VERIFY(!Window.Wiring().Jobs().Busy());
        QCOMPARE(fBoxes->Texts(), QStringList(1, TJobTracker::WaitForBatch));
        QVERIFY(WorkFiles().isEmpty());
        QCOMPARE(TrashFiles().size(), 1);
    }

    // Undo reverses the last transaction only, however many rows the dialog shows.
    // The program moves two files in; another program then changes one of them.
    // Undo takes back the untouched move, leaves the changed file alone, and the
    // list shows what is on disk after each step without F5.
    void undoAfterOutsideChangesLeavesChangedFilesAndTheListShowsTheTruth()
    {
        TfmMain &Window = Start();
        ShowWork({"src/b=2", "src/a=1"});
        TFileOps &Ops = Window.Wiring().FileOps();
        for (const QString &Name : {QStringLiteral("b"), QStringLiteral("a")}) {
            QVERIFY(Ops.ExecuteOp(
                Ops.AddOp(TOpRequest::Of(otMove, Work("src/" + Name), Work(Name), Ops.GetNextSeq())), false));
        }
        const auto Listed = [this] {
            QStringList Rows;
            for (int Row = 0; Row < Model().rowCount(); ++Row)
                Rows.append(Model().index(Row, TFileListModel::colName).data().toString() + QLatin1Char('=')
                            + Model().index(Row, TFileListModel::colSize).data().toString());
            return Rows;
        };
        QTRY_COMPARE_WITH_TIMEOUT(Listed(), QStringList({"src=", "a=1 bytes", "b=1 bytes"}), 2000);
        TTestTree::Write(Work("b"), "changed elsewhere");
        QTRY_COMPARE_WITH_TIMEOUT(Listed(), QStringList({"src=", "a=1 bytes", "b=17 bytes"}), 2000);

        Undo();
        QTRY_COMPARE_WITH_TIMEOUT(Listed(), QStringList({"src=", "b=17 bytes"}), 2000);
        Undo();
        QCOMPARE(fBoxes->Texts().last(), QString::fromLatin1(TUndoer::ErrorSummary));
        QCOMPARE(WorkFiles(), QStringList({"b=changed elsewhere", "src/", "src/a=1"}));
        QTest::qWait(2 * TFolderFollower::MergeIntervalMs);
        QCOMPARE(Listed(), QStringList({"src=", "b=17 bytes"}));
    }

    void undoDialogListsTheLastRecordsAndUndoesTheWholeLastTransaction()
    {
        TfmMain &Window = Start();
        ShowWork({"dest/"});
        TFileOps &Ops = Window.Wiring().FileOps();
        const int Moves = Ops.GetNextSeq();
        for (int I = 0; I < 20; ++I) {
            const QString Name = QStringLiteral("m%1").arg(I, 2, 10, QLatin1Char('0'));
            TTestTree::Write(Work(Name), Name.toUtf8());
            QVERIFY(Ops.ExecuteOp(Ops.AddOp(TOpRequest::Of(otMove, Work(Name), Work("dest/" + Name), Moves)),
                                  false));
        }
        const int Copy = Ops.GetNextSeq();
        TTestTree::Write(Work("c"), "copied");
        QVERIFY(Ops.ExecuteOp(Ops.AddOp(TOpRequest::Of(otCopy, Work("c"), Work("dest/c"), Copy)), false));

        // Enter cancels the dialog.
        const std::shared_ptr<bool> Answered =
            OnNextDialog<TfmUndo>([](TfmUndo *Dialog) { QTest::keyClick(Dialog, Qt::Key_Return); });
        Press(Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(*Answered);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!fWindow->FileCommandRunning());
        QCOMPARE(WorkFiles().size(), 1 + 22); // dest/ and the files

        const QStringList First = Undo();
        QCOMPARE(First.size(), TUndoer::ShownRecords);
        QVERIFY(First.last().startsWith(QStringLiteral("%1|Copy|").arg(Copy)));
        QVERIFY(First.first().startsWith(QStringLiteral("%1|Move|").arg(Moves)));
        QVERIFY(!QFile::exists(Work("dest/c")));
        QVERIFY(QFile::exists(Work("c")));
        QVERIFY(QFile::exists(Work("dest/m00")));

        QCOMPARE(Undo().size(), TUndoer::ShownRecords);
        QCOMPARE(QDir(Work("dest")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(WorkFiles().size(), 1 + 21);
        QVERIFY(WorkFiles().contains(QStringLiteral("m19=m19")));
        Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fBoxes->Texts(), QStringList({TUndoer::NothingToUndo}));
    }
};

QTEST_MAIN(TestTfmMainDeletion)
#include "tst_TfmMainDeletion.moc"
