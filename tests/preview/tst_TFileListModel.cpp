/*
 * Tests TFileListModel over a folder built once in initTestCase, covering the order and columns of
 * its rows, the files on either side of a given file, and the batches delivered by
 * TDirectoryLister. It also covers how check marks and their count are kept or cleared across
 * refreshes, folder changes and bulk checks. Most tests show a folder through
 * FileListTesting::ShowFolder and read names back with Names. The row numbers they use come from
 * the order checked in the first test: folders first, then files in natural, case-insensitive
 * order with hidden files included.
 */
#include "preview/FileListTesting.h"
#include "preview/NeighbourFiles.h"
#include "preview/TDirectoryLister.h"
#include "preview/TFileListModel.h"

#include <QtTest>

using FileListTesting::Names;
using FileListTesting::ShowFolder;

// The checkable file list over a small folder made by the test.
class TestFileListModel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fDir;

    void MakeFile(const QString &Name, qint64 Size = 0) { FileListTesting::MakeFile(fDir.filePath(Name), Size); }

private slots:
    void initTestCase()
    {
        // Mixed case and a number gap (File2 against file10) test the natural order, and .hidden
        // tests that hidden files are listed.
        for (const char *Name : {"file10.txt", "File2.txt", ".hidden", "b.zip"})
            MakeFile(QString::fromLatin1(Name));
        // 1536 bytes is 1.5 KiB, which the size column later shows as "1.50 KB".
        MakeFile(QStringLiteral("big.bin"), 1536);
        QVERIFY(QDir(fDir.path()).mkdir(QStringLiteral("zeta")));
        QVERIFY(QDir(fDir.path()).mkdir(QStringLiteral("Alpha")));
        // A symbolic link to a folder is sorted among the folders, between Alpha and zeta.
        QVERIFY(QFile::link(fDir.filePath(QStringLiteral("zeta")), fDir.filePath(QStringLiteral("link-to-zeta"))));
    }

    void listsFoldersFirstInNaturalOrderWithHiddenFiles()
    {
        TFileListModel Model;
        QVERIFY(ShowFolder(Model, fDir.path()));
        // The later tests rely on this row layout: 0 Alpha, 1 link-to-zeta, 2 zeta, 3 .hidden, 4
        // b.zip, 5 big.bin, 6 File2.txt, 7 file10.txt.
        QCOMPARE(Names(Model), QStringList({"Alpha", "link-to-zeta", "zeta", ".hidden", "b.zip", "big.bin",
                                            "File2.txt", "file10.txt"}));
        QVERIFY(Model.IsFolder(1));
        QCOMPARE(Model.FilePath(4), fDir.filePath(QStringLiteral("b.zip")));
        QCOMPARE(Model.index(5, TFileListModel::colSize).data().toString(), QStringLiteral("1.50 KB"));
        // Folders have no size, so their size cell holds an empty string.
        QCOMPARE(Model.index(0, TFileListModel::colSize).data().toString(), QString());
        QCOMPARE(Model.index(0, TFileListModel::colType).data().toString(), QStringLiteral("Folder"));
        QVERIFY(!Model.index(6, TFileListModel::colType).data().toString().isEmpty());
        QVERIFY(!Model.index(6, TFileListModel::colModified).data().toString().isEmpty());
        // Rows can be checked, but names cannot be edited in place.
        QVERIFY(Model.flags(Model.index(6, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(Model.flags(Model.index(6, 0)) & Qt::ItemIsEditable));
    }

    void theNeighboursOfAFileAreTheFilesEitherSideOfIt()
    {
        TFileListModel Model;
        QVERIFY(ShowFolder(Model, fDir.path()));
        const auto Path = [this](const char *Name) { return fDir.filePath(QLatin1String(Name)); };
        // b.zip is row 4, and the result lists the next file (big.bin, row 5) before the previous
        // one (.hidden, row 3).
        QCOMPARE(NeighbourFiles(Model, Path("b.zip")), QStringList({Path("big.bin"), Path(".hidden")}));
        // The folders above the first file are passed over; the last file has no next one.
        QCOMPARE(NeighbourFiles(Model, Path(".hidden")), QStringList({Path("b.zip")}));
        QCOMPARE(NeighbourFiles(Model, Path("file10.txt")), QStringList({Path("File2.txt")}));
        // A path that is not in the list has no neighbours and gives an empty list.
        QCOMPARE(NeighbourFiles(Model, Path("not-listed")), QStringList());
    }

    void listerDeliversSortedBatchesBeforeTheEnd()
    {
        QTemporaryDir Many;
        // 20000 empty files make the listing long enough to be handed over in several batches
        // rather than one.
        for (int I = 0; I < 20000; ++I)
            QFile(Many.filePath(QString::number(I))).open(QIODevice::WriteOnly);
        std::atomic<bool> Cancelled{false};
        int Batches = 0, Rows = 0;
        // Each batch must already be sorted by TFileNameOrder, and the rows of all batches
        // together must add up to the 20000 files.
        const QString Error = TDirectoryLister::ListFolder(Many.path(), Cancelled, 1, [&](TFileEntries &&Batch) {
            ++Batches;
            Rows += int(Batch.size());
            QVERIFY(std::is_sorted(Batch.begin(), Batch.end(), TFileNameOrder()));
        });
        QCOMPARE(Error, QString());
        QCOMPARE(Rows, 20000);
        QVERIFY2(Batches > 1, "all rows came in one batch at the end");
        // A folder that does not exist yields a non-empty error string instead of rows.
        QVERIFY(!TDirectoryLister::ListFolder(Many.filePath("missing"), Cancelled, 0, [](TFileEntries &&) {}).isEmpty());
    }

    void counterFollowsTheCheckMarks()
    {
        TFileListModel Model;
        QVERIFY(ShowFolder(Model, fDir.path()));
        QSignalSpy Count(&Model, &TFileListModel::CheckedCountChanged);
        // Rows 3, 4 and 5 are checked and row 4 is unchecked again, leaving 2; the last value the
        // signal carried must agree.
        for (int Row : {3, 4, 5})
            QVERIFY(Model.setData(Model.index(Row, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(Model.setData(Model.index(4, 0), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(Model.CheckedCount(), 2);
        QCOMPARE(Count.last().first().toInt(), 2);
        // Unchecking rows that are not checked never takes the count below the marks.
        for (int Row : {0, 1, 3, 4, 5, 6})
            Model.SetChecked(Row, false);
        QCOMPARE(Model.CheckedCount(), 0);
        // The count kept while marks change and the one returned by RecountCheckedItems must both
        // be 0.
        QCOMPARE(Model.RecountCheckedItems(), 0);
    }

    void folderChangeAndFullRefreshClearTheMarks()
    {
        TFileListModel Model;
        QVERIFY(ShowFolder(Model, fDir.path()));
        Model.SetChecked(3, true);
        QSignalSpy Before(&Model, &TFileListModel::BeforeFullRefresh);
        QSignalSpy Populated(&Model, &TFileListModel::Populated);
        // FullRefresh emits BeforeFullRefresh and clears the marks at once, before the new listing
        // arrives through Populated, and the marks stay cleared after it.
        Model.FullRefresh();
        QCOMPARE(Before.size(), 1);
        QCOMPARE(Model.CheckedCount(), 0);
        QVERIFY(Populated.wait(5000));
        QCOMPARE(Model.CheckedCount(), 0);
        QVERIFY(!Model.IsChecked(3));

        Model.SetChecked(3, true);
        // Showing another folder also drops the marks; the empty Alpha folder leaves no rows.
        QVERIFY(ShowFolder(Model, fDir.filePath(QStringLiteral("Alpha"))));
        QCOMPARE(Model.CheckedCount(), 0);
        QCOMPARE(Model.rowCount(), 0);
    }

    void bulkCheckingAndCheckedSelection()
    {
        TFileListModel Model;
        QVERIFY(ShowFolder(Model, fDir.path()));
        // The selection covers rows 2 to 4 and row 6 across all four columns. Row 3 is already
        // checked, so CheckRows adds rows 2, 4 and 6 for a total of 4.
        QItemSelection Rows(Model.index(2, 0), Model.index(4, 3));
        Rows.select(Model.index(6, 0), Model.index(6, 3));
        Model.SetChecked(3, true);
        Model.CheckRows(Rows);
        QCOMPARE(Model.CheckedCount(), 4);
        // CheckedSelection joins neighbouring checked rows into ranges: rows 2 to 4 form one range
        // and row 6 another.
        const QItemSelection Checked = Model.CheckedSelection();
        QCOMPARE(Checked.size(), 2);
        QCOMPARE(Checked[0].top(), 2);
        QCOMPARE(Checked[0].bottom(), 4);
        QCOMPARE(Checked[1].top(), 6);
        QCOMPARE(Model.CheckedPaths().size(), 4);
        Model.UncheckAll();
        QCOMPARE(Model.CheckedCount(), 0);
        QVERIFY(Model.CheckedSelection().isEmpty());
    }

    void smartRefreshKeepsMarksAndRowsThatRemain()
    {
        QTemporaryDir Dir;
        for (const char *Name : {"a", "b", "c"})
            QFile(Dir.filePath(QString::fromLatin1(Name))).open(QIODevice::WriteOnly);
        TFileListModel Model;
        QVERIFY(ShowFolder(Model, Dir.path()));
        // Files a, b and c sit at rows 0 to 2; b and c are checked, and a persistent index is kept
        // on c.
        Model.SetChecked(1, true);
        Model.SetChecked(2, true);
        const QPersistentModelIndex C = Model.index(2, 0);
        // b is deleted and 0 is created, so after the refresh the rows are 0, a, c. c's mark and
        // persistent index move with it and it is still at row 2, while b's mark is gone.
        QVERIFY(QFile::remove(Dir.filePath("b")));
        QFile(Dir.filePath("0")).open(QIODevice::WriteOnly);
        QSignalSpy Populated(&Model, &TFileListModel::Populated);
        Model.SmartRefresh();
        QVERIFY(Populated.wait(5000));
        QCOMPARE(Names(Model), QStringList({"0", "a", "c"}));
        QCOMPARE(Model.CheckedCount(), 1);
        QVERIFY(Model.IsChecked(2));
        QCOMPARE(C.row(), 2);
    }

    void aFolderThatCannotBeReadIsReported()
    {
        TFileListModel Model;
        QSignalSpy Failed(&Model, &TFileListModel::ListingFailed);
        // ShowFolder still returns true for a missing folder; the failure arrives through
        // ListingFailed and the list stays empty.
        QVERIFY(ShowFolder(Model, fDir.filePath(QStringLiteral("missing"))));
        QCOMPARE(Failed.size(), 1);
        QCOMPARE(Model.rowCount(), 0);
    }

    void draggingRowsHandsOverTheirFiles()
    {
        TFileListModel Model;
        QVERIFY(ShowFolder(Model, fDir.path()));
        // Two cells of the same row give a single URL, the local file of b.zip at row 4.
        std::unique_ptr<QMimeData> Data(Model.mimeData({Model.index(4, 0), Model.index(4, 1)}));
        QCOMPARE(Data->urls(), QList<QUrl>({QUrl::fromLocalFile(fDir.filePath(QStringLiteral("b.zip")))}));
    }
};

QTEST_GUILESS_MAIN(TestFileListModel)
#include "tst_TFileListModel.moc"
