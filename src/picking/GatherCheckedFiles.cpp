/*
 * Turns list rows into the files a command acts on. A first pass counts checked rows, split into
 * taken files and left-out folders, and notes rows selected without a check. When nothing is
 * checked and exactly one row is selected, that row stands in. A second pass then collects the
 * taken rows in list order, each with its extension key.
 */
#include "picking/GatherCheckedFiles.h"

#include "common/TFileName.h"

#include <QFileInfo>

bool IsRealFolder(const QString &Path)
{
    // An empty path is rejected without asking the file system.
    return !Path.isEmpty() && QFileInfo(Path).isDir();
}

TGathered GatherCheckedFiles(const QList<TListRow> &Rows, bool FoldersCountAsFiles)
{
    TGathered Result;
    int Files = 0;
    int Folders = 0;
    int SelectedOnly = 0;
    int OnlySelectedRow = -1;
    QList<bool> Take(Rows.size(), false);
    for (int Row = 0; Row < Rows.size(); ++Row) {
        const TListRow &Item = Rows.at(Row);
        if (Item.Checked) {
            // A folder is left out only when folders do not count, the row is marked as a folder
            // and its path still exists as one; a vanished folder counts as a file.
            const bool LeftOut = !FoldersCountAsFiles && Item.IsFolder && IsRealFolder(Item.Path);
            ++(LeftOut ? Folders : Files);
            Take[Row] = !LeftOut;
        } else if (Item.Selected) {
            ++SelectedOnly;
            OnlySelectedRow = Row;
        }
    }
    if (Files + Folders == 0 && SelectedOnly == 1) {
        Result.RowToCheck = OnlySelectedRow;
        const TListRow &Only = Rows.at(OnlySelectedRow);
        Take[OnlySelectedRow] = FoldersCountAsFiles || !Only.IsFolder || !IsRealFolder(Only.Path);
        Result.FoldersLeftOut = !Take.at(OnlySelectedRow);
    } else {
        // With one file checked and two other rows selected this is true; with only one other row
        // selected it is false.
        Result.SelectedNotChecked = SelectedOnly > 1 && Files > 0;
        Result.FoldersLeftOut = Folders > 0;
    }
    Result.Files.reserve(Files + (Result.RowToCheck >= 0 ? 1 : 0));
    for (int Row = 0; Row < Rows.size(); ++Row) {
        if (Take.at(Row))
            Result.Files.append({Rows.at(Row).Path, TFileName::ExtensionKey(Rows.at(Row).Path)});
    }
    return Result;
}
