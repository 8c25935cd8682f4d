#pragma once

#include <QDateTime>
#include <QString>

// One item in a trash folder, named by the exact name it got there, so that the
// very item can be restored even when the same path was trashed more than once.
struct TTrashItem
{
    QString TrashDir;       // the trash folder that holds files/ and info/
    QString Name;           // the item's name in files/, unique within its trash
    QString OriginalPath;   // absolute former path; empty when its information is unusable
    QDateTime DeletionDate; // local time; invalid when unknown
    qint64 Size = -1;       // bytes of a file or link; -1 for a folder (not summed)
    bool IsDir = false;

    QString FilesPath() const { return TrashDir + QStringLiteral("/files/") + Name; }
    QString InfoPath() const { return TrashDir + QStringLiteral("/info/") + Name + QStringLiteral(".trashinfo"); }
};
