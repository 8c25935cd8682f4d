#pragma once

#include "preview/TDirectoryLister.h"
#include "preview/TFileEntry.h"
#include "preview/TFolderChanges.h"
#include "preview/TFileTypeCache.h"

#include <QAbstractTableModel>
#include <QItemSelection>

// The checkable file list of one folder: name, size, type and date modified, hidden
// files included, folders first. Rows are read by a background lister; check marks
// live in the rows, and the checked count is kept with them so it cannot drift.
// Changes made by other programs come in through MergeChanges.
class TFileListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColumn { colName, colSize, colType, colModified, ColumnCount };
    enum TRole { PathRole = Qt::UserRole + 1, IsFolderRole };

    explicit TFileListModel(QObject *Parent = nullptr);

    QString Folder() const { return fFolder; }
    bool IsPopulating() const { return fGeneration != 0; }

    // Shows another folder: rows are rebuilt without marks.
    void SetFolder(const QString &Folder);
    // Re-reads the folder from scratch; all marks are lost.
    void FullRefresh();
    // Re-reads the folder keeping the marks and the selection of rows that are still there.
    void SmartRefresh();
    // Merges what a re-read of some names found: rows come, go, change or are renamed
    // in place; marks, selection and the current row stay with their names, and a
    // mark that goes with its row lowers the count.
    TMergeResult MergeChanges(const TFolderChanges &Changes);

    QString FilePath(int Row) const;
    // The names of the rows that are not folders: shared, so cheap to hand to a worker.
    QStringList FileNames() const;
    bool IsFolder(int Row) const;
    bool IsChecked(int Row) const;
    void SetChecked(int Row, bool Checked);
    // Checks every row of the selection in one step (one change signal, no per-row work).
    void CheckRows(const QItemSelection &Rows);
    void UncheckAll();
    // The checked rows as a selection of whole rows, one range per run.
    QItemSelection CheckedSelection() const;
    QStringList CheckedPaths() const;
    int CheckedCount() const { return fCheckedCount; }
    // Counts the checked rows anew; the count above is kept per change already.
    int RecountCheckedItems();
    int RowOfName(const QString &Name) const;
    int RowOfPath(const QString &Path) const;
    // The row's item was renamed in place: it keeps its row, its mark and its selection.
    void RenameRow(int Row, const QString &NewName);

    int rowCount(const QModelIndex &Parent = {}) const override;
    int columnCount(const QModelIndex &Parent = {}) const override;
    QVariant data(const QModelIndex &Index, int Role) const override;
    bool setData(const QModelIndex &Index, const QVariant &Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &Indexes) const override;
    Qt::DropActions supportedDragActions() const override;

signals:
    void FolderChanged(const QString &Folder);
    void BeforeFullRefresh();
    void Populated();
    void ListingFailed(const QString &Folder, const QString &Error);
    void CheckStateChanged(int Row, const QString &Path, bool Checked);
    void CheckedCountChanged(int Count);

private:
    void StartListing(bool Incremental);
    void ClearRows();
    void OnRowsListed(quint64 Generation, const TFileEntries &Rows);
    void OnListingFinished(quint64 Generation, const QString &Error);
    void MergeSorted(const TFileEntries &Batch);
    void ReplaceKeepingMarks(const TFileEntries &Rows);
    void SetCheckedCount(int Count);
    void MoveRows(const std::vector<int> &NewRowOfOld);
    QVariant DisplayText(const TFileEntry &Row, int Column) const;
    QVariant Decoration(const TFileEntry &Row) const;

    TDirectoryLister fLister;
    QString fFolder;
    TFileEntries fRows;
    int fCheckedCount = 0;
    quint64 fGeneration = 0; // of the listing in progress, 0 when none
    bool fSmartRefresh = false;
    mutable TFileTypeCache fTypes;
};
