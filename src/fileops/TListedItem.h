#pragma once

#include <QString>

// What an item of the file list is on disk now, looked at without following links:
// a link to a folder is not a folder here, so it is renamed and deleted as a link.
class TListedItem
{
public:
    static bool IsRealFolder(const QString &Path);
    // The item is still there as the kind the list showed (a dangling link counts as a file).
    static bool StillThere(const QString &Path, bool IsDir);
};
