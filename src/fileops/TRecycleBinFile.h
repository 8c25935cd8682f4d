#pragma once

#include "platform/TTrashItem.h"

#include <QDateTime>
#include <QString>

// One entry of the recycle bin as it was at the last refresh.
class TRecycleBinFile
{
public:
    explicit TRecycleBinFile(const TTrashItem &Item) : fItem(Item) {}

    // The entry's former full path; empty when its trash information is unusable.
    const QString &FilePath() const { return fItem.OriginalPath; }
    // Where the entry lies in the trash: names this very entry even when several
    // share one FilePath, so an undo keeps it to restore the right one.
    QString FileSysPath() const { return fItem.FilesPath(); }
    const QDateTime &DeletionDate() const { return fItem.DeletionDate; }
    // Bytes of a file or link; -1 for a folder.
    qint64 Size() const { return fItem.Size; }
    bool IsDir() const { return fItem.IsDir; }

private:
    TTrashItem fItem;
};
