#include "support/TFolderRecycler.h"

#include "platform/TSafeFileOps.h"

#include <QFileInfo>

TFileOpResult TFolderRecycler::Recycle(const QString &Path, QString &TrashName)
{
    TrashName = QString::number(fNext++) + QLatin1Char('-') + QFileInfo(Path).fileName();
    return TSafeFileOps::RenameNoReplace(Path, fFolder + QLatin1Char('/') + TrashName);
}

TFileOpResult TFolderRecycler::Restore(const QString &OriginalPath, const QString &TrashName)
{
    return TSafeFileOps::RenameNoReplace(fFolder + QLatin1Char('/') + TrashName, OriginalPath);
}
