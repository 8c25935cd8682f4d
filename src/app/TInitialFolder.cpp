/*
 * Chooses the starting folder by testing the recent entries in order, with an existence check that
 * callers can replace. It also reports why a folder cannot be listed, by trying to open it with
 * opendir.
 */
#include "app/TInitialFolder.h"

#include "platform/TSysError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>

TInitialFolder TInitialFolder::Choose(const QStringList &Recent, const QString &Fallback,
                                      const TFolderExists &Exists)
{
    TInitialFolder Result;
    for (const QString &Entry : Recent) {
        if (Exists(Entry)) {
            Result.Folder = Entry;
            return Result;
        }
        // Counts only the missing entries in front of the first one that exists. Example: with
        // [gone, /a, gone2] and only /a existing, the result is Folder "/a" and DroppedEntries 1.
        // When none exist, the count equals the list size.
        ++Result.DroppedEntries;
    }
    Result.Folder = Fallback;
    Result.AddToRecent = true;
    return Result;
}

bool TInitialFolder::FolderExists(const QString &Path)
{
    // QFileInfo copes with a trailing '/', so "/" itself never turns into "".
    return !Path.isEmpty() && QFileInfo(Path).isDir();
}

QString TInitialFolder::ReadError(const QString &Path)
{
    // QFile::encodeName gives the local 8-bit form of the path that the C call expects; errno is
    // read straight after the failure, before any other call can change it.
    DIR *Listing = ::opendir(QFile::encodeName(Path).constData());
    if (!Listing)
        return TSysError::Text(errno);
    ::closedir(Listing);
    return QString();
}
