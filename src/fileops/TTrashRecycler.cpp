#include "fileops/TTrashRecycler.h"

TFileOpResult TTrashRecycler::Recycle(const QString &Path, TTrashRecord &Record)
{
    const TTrashResult Result = fTrash.MoveToTrash(Path);
    fLastImpossible = Result.TrashUnavailable;
    if (Result.Ok()) {
        Record.Name = Result.Item.FilesPath();
        // The trash's own account of the former path, which resolves the links of
        // its folders, is what its information file will be compared with.
        Record.Expected = {Result.Item.OriginalPath, Result.Item.DeletionDate,
                           TFileStamp::Of(Result.Item.FilesPath())};
    }
    return Result;
}

TFileOpResult TTrashRecycler::Restore(const QString &, const TTrashRecord &Record)
{
    // The trash restores to the path its information file holds, once that and
    // the item match the record.
    return fTrash.Restore(Record.Name, Record.Expected);
}
