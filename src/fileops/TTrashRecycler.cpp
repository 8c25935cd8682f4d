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

TFileOpResult TTrashRecycler::Recycle(const QString &Path, QString &TrashName)
{
    const TTrashResult Result = fTrash.MoveToTrash(Path);
    fLastImpossible = Result.TrashUnavailable;
    if (Result.Ok())
        TrashName = Result.Item.FilesPath();
    return FromText(Result.Error);
}

TFileOpResult TTrashRecycler::Restore(const QString &, const QString &TrashName)
{
    // The trash restores to the path its information file holds, which is the
    // record's source: that is where the item was deleted from.
    return FromText(fTrash.Restore(TrashName));
}
