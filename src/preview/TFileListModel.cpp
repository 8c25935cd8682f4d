/*
 * A table model over one folder's entries, filled by a background lister whose batches are tagged
 * with a generation number. Only batches of the current generation count: normal listings merge
 * each sorted batch into the rows, and a smart refresh replaces the rows while carrying marks and
 * persistent indexes over by name. Later changes from outside arrive through MergeChanges, which
 * lets a row merger reorder rows in place. Check marks live in the rows, and every change of a
 * mark goes through SetCheckedCount or a recount so CheckedCountChanged stays in step.
 */
#include "preview/TFileListModel.h"

#include "preview/FileSize.h"
#include "preview/TRowMerge.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

TFileListModel::TFileListModel(QObject *Parent)
    : QAbstractTableModel(Parent)
{
    // Both lister signals carry the generation, which the slots match against fGeneration to drop
    // output of a listing that was superseded.
    connect(&fLister, &TDirectoryLister::RowsListed, this, &TFileListModel::OnRowsListed);
    connect(&fLister, &TDirectoryLister::Finished, this, &TFileListModel::OnListingFinished);
}

void TFileListModel::SetFolder(const QString &Folder)
{
    // Other paths are cleaned, so "/home/u/" becomes "/home/u"; FilePath relies on this and adds a
    // slash only when the folder lacks one, so root keeps its single slash.
    fFolder = Folder == QLatin1String("/") ? Folder : QDir::cleanPath(Folder);
    ClearRows();
    emit FolderChanged(fFolder);
    // Rows are cleared before the listing starts, so batches merge into an empty list.
    StartListing(true);
}

void TFileListModel::FullRefresh()
{
    emit BeforeFullRefresh();
    ClearRows();
    StartListing(true);
}

void TFileListModel::SmartRefresh()
{
    StartListing(false);
    // Must come after StartListing, which resets the flag; the listing is not incremental, so the
    // whole new content arrives for ReplaceKeepingMarks while the old rows stay on screen.
    fSmartRefresh = true;
}

void TFileListModel::StartListing(bool Incremental)
{
    fSmartRefresh = false;
    // The returned generation also makes IsPopulating true until OnListingFinished resets it to 0.
    fGeneration = fLister.Start(fFolder, Incremental);
}

void TFileListModel::ClearRows()
{
    beginResetModel();
    fRows.clear();
    endResetModel();
    // The count is reset after the reset signals, so listeners of CheckedCountChanged already see
    // the empty list.
    SetCheckedCount(0);
}

void TFileListModel::OnRowsListed(quint64 Generation, const TFileEntries &Rows)
{
    if (Generation != fGeneration)
        return;
    if (fSmartRefresh)
        ReplaceKeepingMarks(Rows);
    else
        MergeSorted(Rows);
}

void TFileListModel::OnListingFinished(quint64 Generation, const QString &Error)
{
    if (Generation != fGeneration)
        return;
    // A failed smart refresh has left the old rows standing, so they are cleared to avoid showing
    // a stale folder; a failed normal listing keeps whatever batches arrived.
    if (!Error.isEmpty() && fSmartRefresh)
        ClearRows();
    fGeneration = 0;
    fSmartRefresh = false;
    if (!Error.isEmpty())
        emit ListingFailed(fFolder, Error);
    // Sent after failure as well, so waiters such as the folder follower resume either way.
    emit Populated();
}

// Merges a sorted batch into the sorted rows; selected and current rows keep their
// identity through the persistent indexes.
void TFileListModel::MergeSorted(const TFileEntries &Batch)
{
    // Precondition: Batch is sorted by TFileNameOrder, as fRows is; the merge keeps fRows sorted
    // only then.
    if (Batch.empty())
        return;
    if (fRows.empty()) {
        // The first batch is a plain insertion, which views handle more cheaply than a layout
        // change.
        beginInsertRows({}, 0, int(Batch.size()) - 1);
        fRows = Batch;
        endInsertRows();
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    TFileEntries Merged;
    Merged.reserve(fRows.size() + Batch.size());
    // Only old rows get an entry, since only they can carry persistent indexes.
    std::vector<int> NewRowOfOld(fRows.size());
    size_t Old = 0, New = 0;
    const TFileNameOrder Before;
    while (Old < fRows.size() || New < Batch.size()) {
        // On a tie the old row goes first. Example: old rows [a, c] and batch [b] give [a, b, c]
        // with NewRowOfOld = [0, 2].
        if (New == Batch.size() || (Old < fRows.size() && !Before(Batch[New], fRows[Old]))) {
            NewRowOfOld[Old] = int(Merged.size());
            Merged.push_back(std::move(fRows[Old++]));
        } else {
            Merged.push_back(Batch[New++]);
        }
    }
    fRows = std::move(Merged);
    MoveRows(NewRowOfOld);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

TMergeResult TFileListModel::MergeChanges(const TFolderChanges &Changes)
{
    // The merger is built from the rows before they change, so Reorders can be asked first and the
    // layout signals can bracket Apply.
    TRowMerge Merge(fRows, Changes);
    const bool Reorders = Merge.Reorders();
    if (Reorders)
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> ChangedRows;
    const std::vector<int> NewRowOfOld = Merge.Apply(fRows, ChangedRows);
    if (Reorders) {
        MoveRows(NewRowOfOld);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    for (const int Row : ChangedRows) {
        // Only non-negative entries are announced; each one refreshes all columns of its row.
        if (Row >= 0)
            emit dataChanged(index(Row, 0), index(Row, ColumnCount - 1));
    }
    // Removing a checked row or renaming rows can change how many checked rows there are, so those
    // cases count anew instead of adjusting.
    if (Merge.RemovesCheckedRows() || !Changes.Renamed.isEmpty())
        RecountCheckedItems();
    return Merge.Result();
}

// Persistent indexes follow their rows to their new places; those of rows that went become invalid.
void TFileListModel::MoveRows(const std::vector<int> &NewRowOfOld)
{
    const QModelIndexList From = persistentIndexList();
    QModelIndexList To;
    To.reserve(From.size());
    for (const QModelIndex &Index : From) {
        // The map is indexed by the old row, so it must cover every row that existed before the
        // move; a negative entry means the row went.
        const int Row = NewRowOfOld[size_t(Index.row())];
        To.append(Row < 0 ? QModelIndex() : index(Row, Index.column()));
    }
    changePersistentIndexList(From, To);
}

// The rows of a smart refresh: marks and persistent indexes follow the names.
void TFileListModel::ReplaceKeepingMarks(const TFileEntries &Rows)
{
    emit layoutAboutToBeChanged();
    QHash<QString, int> NewRowOfName;
    NewRowOfName.reserve(qsizetype(Rows.size()));
    for (size_t Row = 0; Row < Rows.size(); ++Row)
        NewRowOfName.insert(Rows[Row].Name, int(Row));
    // Marks start cleared in the copy and are set only where an old checked row's name is still
    // present.
    TFileEntries Kept = Rows;
    for (const TFileEntry &Row : fRows) {
        const auto Found = NewRowOfName.constFind(Row.Name);
        if (Row.Checked && Found != NewRowOfName.constEnd())
            Kept[*Found].Checked = true;
    }
    // The mapping reads names from the old rows, so it must run before fRows is replaced.
    const QModelIndexList From = persistentIndexList();
    QModelIndexList To;
    To.reserve(From.size());
    for (const QModelIndex &Index : From) {
        const auto Found = NewRowOfName.constFind(fRows[Index.row()].Name);
        // createIndex is used because index() still checks against the old row count and would
        // reject rows beyond it.
        To.append(Found == NewRowOfName.constEnd() ? QModelIndex() : createIndex(*Found, Index.column()));
    }
    fRows = std::move(Kept);
    changePersistentIndexList(From, To);
    emit layoutChanged();
    // Marks of rows that went are dropped, so the count is taken again.
    RecountCheckedItems();
}

QStringList TFileListModel::FileNames() const
{
    QStringList Names;
    Names.reserve(qsizetype(fRows.size()));
    for (const TFileEntry &Row : fRows) {
        if (!Row.IsFolder)
            Names.append(Row.Name);
    }
    return Names;
}

QString TFileListModel::FilePath(int Row) const
{
    // Out-of-range rows give an empty path, which RowOfPath and the drag code never match as a
    // file.
    if (Row < 0 || Row >= rowCount())
        return QString();
    const QString &Name = fRows[Row].Name;
    const bool Slash = fFolder.endsWith(QLatin1Char('/'));
    QString Path; // one allocation: a large list asks for every path
    Path.reserve(fFolder.size() + (Slash ? 0 : 1) + Name.size());
    Path.append(fFolder);
    if (!Slash)
        Path.append(QLatin1Char('/'));
    return Path.append(Name);
}

bool TFileListModel::IsFolder(int Row) const
{
    return Row >= 0 && Row < rowCount() && fRows[Row].IsFolder;
}

bool TFileListModel::IsChecked(int Row) const
{
    return Row >= 0 && Row < rowCount() && fRows[Row].Checked;
}

void TFileListModel::SetChecked(int Row, bool Checked)
{
    if (Row < 0 || Row >= rowCount() || fRows[Row].Checked == Checked)
        return;
    fRows[Row].Checked = Checked;
    const QModelIndex Cell = index(Row, colName);
    emit dataChanged(Cell, Cell, {Qt::CheckStateRole});
    emit CheckStateChanged(Row, FilePath(Row), Checked);
    // The count is adjusted, not recounted; the early return above ensures the mark really
    // changed, so the count never drifts.
    SetCheckedCount(fCheckedCount + (Checked ? 1 : -1));
}

void TFileListModel::CheckRows(const QItemSelection &Rows)
{
    int Added = 0;
    for (const QItemSelectionRange &Range : Rows) {
        // Ranges from other models, such as a proxy, are skipped; rows are used as given, so the
        // ranges must refer to this model's rows.
        if (Range.model() != this)
            continue;
        for (int Row = Range.top(); Row <= Range.bottom(); ++Row) {
            Added += fRows[Row].Checked ? 0 : 1;
            fRows[Row].Checked = true;
        }
        emit dataChanged(index(Range.top(), colName), index(Range.bottom(), colName), {Qt::CheckStateRole});
    }
    // A single recount covers all ranges; CheckStateChanged is not sent for these rows.
    if (Added > 0)
        RecountCheckedItems();
}

void TFileListModel::UncheckAll()
{
    // Also avoids building index(0) and index(-1) on an empty list.
    if (fCheckedCount == 0 || fRows.empty())
        return;
    for (TFileEntry &Row : fRows)
        Row.Checked = false;
    emit dataChanged(index(0, colName), index(rowCount() - 1, colName), {Qt::CheckStateRole});
    SetCheckedCount(0);
}

QItemSelection TFileListModel::CheckedSelection() const
{
    QItemSelection Selection;
    const int Rows = rowCount();
    for (int Row = 0; Row < Rows; ++Row) {
        if (!fRows[Row].Checked)
            continue;
        const int First = Row;
        // Extends the run as far as it goes. Example: checked rows 1, 2 and 4 give the ranges 1–2
        // and 4–4.
        while (Row + 1 < Rows && fRows[Row + 1].Checked)
            ++Row;
        Selection.append(QItemSelectionRange(index(First, 0), index(Row, ColumnCount - 1)));
    }
    return Selection;
}

QStringList TFileListModel::CheckedPaths() const
{
    QStringList Paths;
    for (int Row = 0; Row < rowCount(); ++Row) {
        if (fRows[Row].Checked)
            Paths.append(FilePath(Row));
    }
    return Paths;
}

int TFileListModel::RecountCheckedItems()
{
    // Recounts from the rows themselves, so the stored count matches them whatever changed before.
    SetCheckedCount(int(std::count_if(fRows.begin(), fRows.end(),
                                      [](const TFileEntry &Row) { return Row.Checked; })));
    return fCheckedCount;
}

int TFileListModel::RowOfName(const QString &Name) const
{
    const auto Found = std::find_if(fRows.begin(), fRows.end(),
                                    [&Name](const TFileEntry &Row) { return Row.Name == Name; });
    return Found == fRows.end() ? -1 : int(Found - fRows.begin());
}

int TFileListModel::RowOfPath(const QString &Path) const
{
    for (int Row = 0; Row < rowCount(); ++Row) {
        // Builds each row's path in turn, so the cost grows with the list.
        if (FilePath(Row) == Path)
            return Row;
    }
    return -1;
}

void TFileListModel::RenameRow(int Row, const QString &NewName)
{
    if (Row < 0 || Row >= rowCount())
        return;
    fRows[Row].Name = NewName;
    emit dataChanged(index(Row, 0), index(Row, ColumnCount - 1));
}

void TFileListModel::SetCheckedCount(int Count)
{
    if (Count == fCheckedCount)
        return;
    fCheckedCount = Count;
    emit CheckedCountChanged(Count);
}

int TFileListModel::rowCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : int(fRows.size());
}

int TFileListModel::columnCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : ColumnCount;
}

QVariant TFileListModel::data(const QModelIndex &Index, int Role) const
{
    // Rejects invalid indexes and those of other models before fRows is indexed.
    if (!checkIndex(Index, CheckIndexOption::IndexIsValid))
        return {};
    const TFileEntry &Row = fRows[Index.row()];
    switch (Role) {
    case Qt::DisplayRole:
        return DisplayText(Row, Index.column());
    case Qt::DecorationRole:
        return Index.column() == colName ? Decoration(Row) : QVariant();
    case Qt::CheckStateRole:
        return Index.column() == colName ? QVariant(Row.Checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return Index.column() == colSize ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case PathRole:
        return FilePath(Index.row());
    case IsFolderRole:
        return Row.IsFolder;
    default:
        return {};
    }
}

QVariant TFileListModel::DisplayText(const TFileEntry &Row, int Column) const
{
    switch (Column) {
    case colName:
        return Row.Name;
    case colSize:
        return Row.IsFolder ? QString() : FormatByteCount(Row.Size);
    case colType:
        // Both type name and icon come from the cache, so the MIME database is consulted once per
        // extension, not once per row.
        return Row.IsFolder ? fTypes.ForFolder().Name : fTypes.ForFile(Row.Name).Name;
    case colModified:
        // Times are shown as local date and time in the user's short locale format.
        return QLocale().toString(QDateTime::fromSecsSinceEpoch(Row.ModifiedSecs), QLocale::ShortFormat);
    default:
        return {};
    }
}

QVariant TFileListModel::Decoration(const TFileEntry &Row) const
{
    return Row.IsFolder ? fTypes.ForFolder().Icon : fTypes.ForFile(Row.Name).Icon;
}

bool TFileListModel::setData(const QModelIndex &Index, const QVariant &Value, int Role)
{
    // Only the name column's check box is writable; other edits are refused.
    if (Role != Qt::CheckStateRole || Index.column() != colName
        || !checkIndex(Index, CheckIndexOption::IndexIsValid))
        return false;
    // Any value other than Qt::Checked, partial included, unchecks.
    SetChecked(Index.row(), Value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags TFileListModel::flags(const QModelIndex &Index) const
{
    if (!Index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell can be dragged, but only the name column is checkable.
    Qt::ItemFlags Flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                          | Qt::ItemIsDragEnabled;
    if (Index.column() == colName)
        Flags |= Qt::ItemIsUserCheckable;
    return Flags;
}

QVariant TFileListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    // The titles follow the order of TColumn; Section is checked against the array bounds before
    // use.
    static const char *const Titles[ColumnCount] = {"Name", "Size", "Type", "Date Modified"};
    return Section >= 0 && Section < ColumnCount ? QString::fromLatin1(Titles[Section]) : QVariant();
}

QStringList TFileListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

// Dragging rows to another program hands it the files.
QMimeData *TFileListModel::mimeData(const QModelIndexList &Indexes) const
{
    QList<QUrl> Urls;
    for (const QModelIndex &Index : Indexes) {
        // A row selected across all columns gives one URL, from its name cell only.
        if (Index.column() == colName)
            Urls.append(QUrl::fromLocalFile(FilePath(Index.row())));
    }
    // The new object is returned to the caller, which takes it over.
    auto *Data = new QMimeData;
    Data->setUrls(Urls);
    return Data;
}

Qt::DropActions TFileListModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}
