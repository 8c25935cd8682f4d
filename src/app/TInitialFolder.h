#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The folder the file list shows at start: the first recent folder that still
// exists. Missing folders in front of it leave the list; those behind it stay.
// With none left it is the home folder, which then becomes a recent folder.
struct TInitialFolder
{
    QString Folder;
    int DroppedEntries = 0;   // leading entries of the recent list to delete
    bool AddToRecent = false; // the fallback is new to the list

    using TFolderExists = std::function<bool(const QString &)>;
    static TInitialFolder Choose(const QStringList &Recent, const QString &Fallback,
                                 const TFolderExists &Exists = FolderExists);
    static bool FolderExists(const QString &Path);
    // Why the folder's list cannot be read; empty when it can.
    static QString ReadError(const QString &Path);
};
