/*
 * Moves items into the fixture's trash folder under numbered names and back, each through a rename
 * that never overwrites.
 */
#include "support/TFolderRecycler.h"

#include "platform/TSafeFileOps.h"

#include <QFileInfo>

TFileOpResult TFolderRecycler::Recycle(const QString &Path, TTrashRecord &Record)
{
    // The first item recycled, "/a/b.txt", becomes "1-b.txt"; the counter keeps two items with the
    // same name apart.
    Record.Name = QString::number(fNext++) + QLatin1Char('-') + QFileInfo(Path).fileName();
    return TSafeFileOps::RenameNoReplace(Path, fFolder + QLatin1Char('/') + Record.Name);
}

TFileOpResult TFolderRecycler::Restore(const QString &OriginalPath, const TTrashRecord &Record)
{
    return TSafeFileOps::RenameNoReplace(fFolder + QLatin1Char('/') + Record.Name, OriginalPath);
}
