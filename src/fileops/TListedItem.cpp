/*
 * isDir follows links, so the symlink check keeps a link to a folder out of the real folders.
 */
#include "fileops/TListedItem.h"

#include "platform/TSafeFileOps.h"

#include <QFileInfo>

bool TListedItem::IsRealFolder(const QString &Path)
{
    const QFileInfo Info(Path);
    return Info.isDir() && !Info.isSymLink();
}

bool TListedItem::StillThere(const QString &Path, bool IsDir)
{
    return IsDir ? IsRealFolder(Path) : TSafeFileOps::Exists(Path) && !IsRealFolder(Path);
}
