#include "fileops/TTrashRecycler.h"

#include <cerrno>

namespace {

TFileOpResult FromText(const QString &Error)
{
    TFileOpResult Result;
    if (!Error.isEmpty()) {
        Result.Error = EIO;
        Result.Text = Error;
    }
    return Result;
}

} // namespace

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
    return FromText(Result.Error);
}

TFileOpResult TTrashRecycler::Restore(const QString &, const TTrashRecord &Record)
{
    // The trash restores to the path its information file holds, once that and
    // the item match the record.
    return FromText(fTrash.Restore(Record.Name, Record.Expected));
}
