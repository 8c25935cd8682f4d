/*
 * Tests TFolderFollower, which joins a TFileListModel to a folder watcher and merges outside
 * changes into the shown list. TInotifyWatcher cases cover new, renamed, removed and grown files,
 * the trash, and a removed folder. TStandInWatcher lets a test emit NamesChanged and Overflowed
 * itself and record the folders watched. Built with true, it leaves the folder unfollowed. Merges
 * are awaited with QTRY_COMPARE_WITH_TIMEOUT, while the held and unfollowed cases wait three times
 * MergeIntervalMs to show that nothing arrived.
 */
#include "preview/FileListTesting.h"
#include "platform/TInotifyWatcher.h"
#include "platform/TTrash.h"
#include "preview/TFileListModel.h"
#include "preview/TFolderFollower.h"
#include "support/TStandInWatcher.h"

#include <QItemSelectionModel>
#include <QtTest>

using FileListTesting::MakeFile;
using FileListTesting::Names;
using FileListTesting::ShowFolder;

// The list follows the disk: changes made by other programs are merged in while
// marks, selection and the current row stay with their files.
class TestFolderFollower : public QObject
{
    Q_OBJECT

private:
    // The name is read from column 0 of the row, whatever column the index points at.
    static QString NameAt(const QModelIndex &Index) { return Index.siblingAtColumn(0).data().toString(); }

    // Rows are walked in model order, so the names come out in list order.
    static QStringList CheckedNames(const TFileListModel &Model)
    {
        QStringList Result;
        for (int Row = 0; Row < Model.rowCount(); ++Row) {
            if (Model.IsChecked(Row))
                Result.append(Names(Model)[Row]);
        }
        return Result;
    }

private slots:
    // One folder, every kind of outside change at once, against a list with marks,
    // a selection and a current row.
    void outsideChangesMergeKeepingMarksSelectionAndCurrentRow()
    {
        QTemporaryDir Dir;
        for (const char *Name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
            MakeFile(Dir.filePath(QString::fromLatin1(Name)));
        TFileListModel Model;
        TFolderFollower Follower(Model, std::make_unique<TInotifyWatcher>());
        QVERIFY(ShowFolder(Model, Dir.path()));
        // Following() being true after ShowFolder shows that the follower picked up the folder
        // shown through the model.
        QVERIFY(Follower.Following());
        QItemSelectionModel Selection(&Model);
        Model.SetChecked(1, true); // b: renamed outside
        Model.SetChecked(3, true); // d: removed outside
        Model.SetChecked(4, true); // e: stays
        // e.txt is made current and b.txt is added to the selection, so both must still be
        // selected once b.txt has become z.txt.
        Selection.setCurrentIndex(Model.index(4, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Selection.select(Model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(Model.CheckedCount(), 3);
        QSignalSpy Merged(&Follower, &TFolderFollower::Merged);

        // Four outside changes happen at once: a new file, a rename, a removal, and c.txt
        // rewritten at 2048 bytes.
        MakeFile(Dir.filePath(QStringLiteral("0-new.txt")));
        QVERIFY(QFile::rename(Dir.filePath(QStringLiteral("b.txt")), Dir.filePath(QStringLiteral("z.txt"))));
        QVERIFY(QFile::remove(Dir.filePath(QStringLiteral("d.txt"))));
        MakeFile(Dir.filePath(QStringLiteral("c.txt")), 2048);

        // The merged rows are sorted again, so 0-new.txt comes first and z.txt last.
        QTRY_COMPARE_WITH_TIMEOUT(Names(Model), QStringList({"0-new.txt", "a.txt", "c.txt", "e.txt", "z.txt"}), 2000);
        // c.txt, still at row 2, must show its new size of 2048 bytes as 2.00 KB.
        QTRY_COMPARE_WITH_TIMEOUT(Model.index(2, TFileListModel::colSize).data().toString(), QStringLiteral("2.00 KB"),
                                  2000);
        // b's mark followed it to z.txt, d's mark went with d, and e kept its own, leaving two
        // marks.
        QCOMPARE(CheckedNames(Model), QStringList({"e.txt", "z.txt"}));
        QCOMPARE(Model.CheckedCount(), 2);
        // The current row and the selection are compared by name because their row numbers have
        // changed.
        QCOMPARE(NameAt(Selection.currentIndex()), QStringLiteral("e.txt"));
        QStringList Selected;
        for (const QModelIndex &Row : Selection.selectedRows())
            Selected.append(NameAt(Row));
        Selected.sort();
        QCOMPARE(Selected, QStringList({"e.txt", "z.txt"}));
        QVERIFY(!Merged.isEmpty());
    }

    // The program's own command changes the disk and refreshes the list; the watcher
    // then reports the same names, which must change nothing.
    void aChangeTheListShowsAlreadyIsNoChange()
    {
        QTemporaryDir Dir;
        MakeFile(Dir.filePath(QStringLiteral("a.txt")), 10);
        TFileListModel Model;
        // No follower is attached here, so the model changes only through the direct MergeChanges
        // calls.
        QVERIFY(ShowFolder(Model, Dir.path()));
        MakeFile(Dir.filePath(QStringLiteral("b.txt")), 5);
        QVERIFY(QFile::remove(Dir.filePath(QStringLiteral("a.txt"))));
        const QStringList Both = {QStringLiteral("a.txt"), QStringLiteral("b.txt")};
        // ReadNames looks up each given name on disk: a.txt is gone and b.txt is new, so the merge
        // reports a change and leaves only b.txt.
        const TFolderChanges Changes = TFolderFollower::ReadNames(Dir.path(), Both, {});
        QVERIFY(Model.MergeChanges(Changes).Any());
        QCOMPARE(Names(Model), QStringList({"b.txt"}));

        QSignalSpy Layout(&Model, &QAbstractItemModel::layoutChanged);
        QSignalSpy Data(&Model, &QAbstractItemModel::dataChanged);
        // Merging the same names again must report nothing and emit neither layoutChanged nor
        // dataChanged.
        QVERIFY(!Model.MergeChanges(TFolderFollower::ReadNames(Dir.path(), Both, {})).Any());
        QCOMPARE(Layout.count() + Data.count(), 0);
        QCOMPARE(Names(Model), QStringList({"b.txt"}));
    }

    // While a command of the program runs nothing is merged; afterwards what changed is.
    void heldWhileACommandRunsAndMergedAfterwards()
    {
        QTemporaryDir Dir;
        TFileListModel Model;
        TFolderFollower Follower(Model, std::make_unique<TInotifyWatcher>());
        QVERIFY(ShowFolder(Model, Dir.path()));
        Follower.SetHeld(true);
        MakeFile(Dir.filePath(QStringLiteral("late.txt")));
        // While the follower is held, the new file must not appear even after three merge
        // intervals.
        QTest::qWait(3 * TFolderFollower::MergeIntervalMs);
        QCOMPARE(Model.rowCount(), 0);
        Follower.SetHeld(false);
        QTRY_COMPARE_WITH_TIMEOUT(Names(Model), QStringList({"late.txt"}), 2000);
    }

    // Changes during a listing are read again once it has ended.
    void changesDuringAListingAreMergedAfterIt()
    {
        QTemporaryDir Dir;
        MakeFile(Dir.filePath(QStringLiteral("a.txt")));
        TFileListModel Model;
        auto *Watcher = new TStandInWatcher(false);
        // The unique_ptr hands ownership of the watcher to the follower; the raw pointer is kept
        // only to emit the watcher's signals while Follower lives.
        TFolderFollower Follower(Model, std::unique_ptr<TFolderWatcher>(Watcher));
        QVERIFY(ShowFolder(Model, Dir.path()));
        QSignalSpy Populated(&Model, &TFileListModel::Populated);
        Model.SmartRefresh();
        // b.txt is created and reported right after SmartRefresh starts, before Populated is
        // awaited, and must still end up in the list.
        MakeFile(Dir.filePath(QStringLiteral("b.txt")));
        emit Watcher->NamesChanged(Dir.path(), {QStringLiteral("b.txt")});
        QVERIFY(Populated.wait(5000));
        QTRY_COMPARE_WITH_TIMEOUT(Names(Model), QStringList({"a.txt", "b.txt"}), 2000);
    }

    void lostEventsReadTheWholeFolderAgain()
    {
        QTemporaryDir Dir;
        TFileListModel Model;
        auto *Watcher = new TStandInWatcher(false);
        TFolderFollower Follower(Model, std::unique_ptr<TFolderWatcher>(Watcher));
        QVERIFY(ShowFolder(Model, Dir.path()));
        MakeFile(Dir.filePath(QStringLiteral("unreported.txt")));
        // No name is ever reported for the new file, so Overflowed alone must make the follower
        // read the whole folder and find unreported.txt.
        emit Watcher->Overflowed(Dir.path());
        QTRY_COMPARE_WITH_TIMEOUT(Names(Model), QStringList({"unreported.txt"}), 2000);
    }

    // Without a watch the list stays as read, says so once, and F5 still works.
    void withoutAWatchTheListWorksAsBeforeAndSaysSoOnce()
    {
        QTemporaryDir Dir;
        TFileListModel Model;
        // Built with true, this watcher leaves the folder unfollowed, as Following() confirms
        // below.
        TFolderFollower Follower(Model, std::make_unique<TStandInWatcher>(true));
        QSignalSpy NotFollowed(&Follower, &TFolderFollower::NotFollowed);
        QVERIFY(ShowFolder(Model, Dir.path()));
        QCOMPARE(NotFollowed.count(), 1);
        // The signal carries the cleaned path of the shown folder.
        QCOMPARE(NotFollowed.at(0).at(0).toString(), QDir::cleanPath(Dir.path()));
        QVERIFY(!Follower.Following());
        MakeFile(Dir.filePath(QStringLiteral("new.txt")));
        QTest::qWait(3 * TFolderFollower::MergeIntervalMs);
        QCOMPARE(Model.rowCount(), 0);
        QSignalSpy Populated(&Model, &TFileListModel::Populated);
        // Nothing merges by itself, yet FullRefresh still reads the new file, and NotFollowed is
        // not sent a second time.
        Model.FullRefresh();
        QVERIFY(Populated.wait(5000));
        QCOMPARE(Names(Model), QStringList({"new.txt"}));
        QCOMPARE(NotFollowed.count(), 1);
    }

    // The trash shown in the list follows what goes into it and out of it; its info/
    // folder is watched with it.
    void theTrashViewFollowsTheTrash()
    {
        const QString Trash = TTrash::HomeTrashPath();
        // The home trash is created if missing, with its files and info subfolders.
        QVERIFY(QDir().mkpath(Trash + QStringLiteral("/files")));
        QVERIFY(QDir().mkpath(Trash + QStringLiteral("/info")));
        TFileListModel Model;
        auto *Recorder = new TStandInWatcher(false);
        TFolderFollower Follower(Model, std::unique_ptr<TFolderWatcher>(Recorder));
        QVERIFY(ShowFolder(Model, Trash));
        // Showing the trash root watches the root, files and info; showing only files still
        // watches info alongside it.
        QCOMPARE(Recorder->Watched, QStringList({Trash, Trash + "/files", Trash + "/info"}));
        QVERIFY(ShowFolder(Model, Trash + QStringLiteral("/files")));
        QCOMPARE(Recorder->Watched, QStringList({Trash + "/files", Trash + "/info"}));

        // An inotify watcher is swapped in while the files folder is shown, so a real move to the
        // trash can be followed.
        Follower.SetWatcher(std::make_unique<TInotifyWatcher>());
        QTemporaryDir Elsewhere;
        const QString Doomed = Elsewhere.filePath(QStringLiteral("doomed.txt"));
        MakeFile(Doomed, 3);
        // The file is moved in from another temporary folder and must appear under its own name;
        // erasing it must empty the list again.
        const TTrashResult Trashed = TTrash().MoveToTrash(Doomed);
        QVERIFY(Trashed.Ok());
        QTRY_COMPARE_WITH_TIMEOUT(Names(Model), QStringList({"doomed.txt"}), 2000);
        QVERIFY(TTrash().Erase(Trashed.Item.FilesPath()).Ok());
        QTRY_COMPARE_WITH_TIMEOUT(Model.rowCount(), 0, 2000);
    }

    void theShownFolderGoingAwayIsTold()
    {
        QTemporaryDir Parent;
        const QString Folder = Parent.filePath(QStringLiteral("shown"));
        QVERIFY(QDir().mkdir(Folder));
        TFileListModel Model;
        TFolderFollower Follower(Model, std::make_unique<TInotifyWatcher>());
        QVERIFY(ShowFolder(Model, Folder));
        QSignalSpy Gone(&Follower, &TFolderFollower::ShownFolderGone);
        // Deleting the shown folder itself must raise ShownFolderGone exactly once, carrying the
        // folder's path.
        QVERIFY(QDir(Folder).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(Gone.count(), 1, 2000);
        QCOMPARE(Gone.at(0).at(0).toString(), Folder);
    }
};

QTEST_GUILESS_MAIN(TestFolderFollower)
#include "tst_TFolderFollower.moc"
