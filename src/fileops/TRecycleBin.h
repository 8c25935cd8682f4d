#pragma once

#include "fileops/TRecycleBinFile.h"
#include "platform/TTrash.h"

#include <QList>
#include <QString>

// The program's view of the user's trash: a list of its entries as of the last
// Refresh (it does not follow later changes), undelete of one entry, and emptying.
class TRecycleBin
{
public:
    explicit TRecycleBin(TTrash Trash = TTrash());

    static const char EmptyQuestion[];

    // Rebuilds the list; fails with the first trash that could not be read.
    TResult Refresh();
    const QList<TRecycleBinFile> &Files() const { return fFiles; }
    int Count() const { return int(fFiles.size()); }
    // Bytes of the listed files and links; folders are not summed.
    qint64 TotalSize() const;

    const TRecycleBinFile *FindByFileSysPath(const QString &FileSysPath) const;
    // The most recently deleted entry that came from FilePath.
    const TRecycleBinFile *FindByFilePath(const QString &FilePath) const;

    // Puts the entry back at its former path; never overwrites.
    TResult Restore(const TRecycleBinFile &AFile) const;
    // Deletes the entry for good, a link as a link.
    TResult Erase(const TRecycleBinFile &AFile) const;

    // Asks EmptyQuestion (Yes / No); true when the user chose Yes.
    static bool ConfirmEmpty();
    // Deletes every entry of every trash for good, never following links.
    TResult Empty() const;

private:
    TTrash fTrash;
    QList<TRecycleBinFile> fFiles;
};
