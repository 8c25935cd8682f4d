#pragma once

#include <QString>

#include <functional>

// Sums the sizes of every file in a folder tree without opening a file. The walk
// never follows symbolic links (a link counts its own size), stays on the folder's
// file system, never enters /proc, /sys or /dev, skips a folder it meets again
// (bind mounts) and asks Cancelled before every entry.
struct TFolderSize
{
    enum TStatus { fsDone, fsCancelled, fsUnknown };
    TStatus Status = fsDone;
    qint64 Bytes = 0;
};

class TFolderSizeWalk
{
public:
    using TCancelCheck = std::function<bool()>;

    // fsUnknown when the folder or one of its subfolders vanished during the walk;
    // a folder that cannot be read counts 0.
    static TFolderSize Run(const QString &Folder, const TCancelCheck &Cancelled);
};
