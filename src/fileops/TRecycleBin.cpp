/*
 * Keeps a list of the trash's entries as they were at the last Refresh, which the constructor runs
 * once, and hands restore, erase and empty straight to the wrapped trash object. Lookups and
 * TotalSize read only that list, never the trash itself.
 */
#include "fileops/TRecycleBin.h"

#include "common/TMessageService.h"

const char TRecycleBin::EmptyQuestion[] =
    "Are you sure you want to empty the Recycle Bin?  This cannot be undone, and could interfere with "
    "Tidymoor's Undo feature!";

TRecycleBin::TRecycleBin(TTrash Trash) : fTrash(std::move(Trash))
{
    Refresh();
}

TResult TRecycleBin::Refresh()
{
    TResult Error;
    const QList<TTrashItem> Items = fTrash.Items(&Error);
    // The old list is dropped whatever Error reports, so after a failed read the list holds only
    // what Items still returned.
    fFiles.clear();
    for (const TTrashItem &Item : Items)
        fFiles.append(TRecycleBinFile(Item));
    return Error;
}

qint64 TRecycleBin::TotalSize() const
{
    qint64 Total = 0;
    for (const TRecycleBinFile &File : fFiles)
        Total += qMax<qint64>(File.Size(), 0);
    return Total;
}

const TRecycleBinFile *TRecycleBin::FindByFileSysPath(const QString &FileSysPath) const
{
    for (const TRecycleBinFile &File : fFiles) {
        if (File.FileSysPath() == FileSysPath)
            return &File;
    }
    return nullptr;
}

const TRecycleBinFile *TRecycleBin::FindByFilePath(const QString &FilePath) const
{
    const TRecycleBinFile *Latest = nullptr;
    for (const TRecycleBinFile &File : fFiles) {
        // With ">=" an entry deleted at the same moment as the current best, but listed later,
        // wins the tie.
        if (File.FilePath() == FilePath && (!Latest || File.DeletionDate() >= Latest->DeletionDate()))
            Latest = &File;
    }
    return Latest;
}

TResult TRecycleBin::Restore(const TRecycleBinFile &AFile) const
{
    // The entry as listed: its trash name may have been taken by another item since.
    return fTrash.Restore(AFile.FileSysPath(), {AFile.FilePath(), AFile.DeletionDate(), std::nullopt});
}

TResult TRecycleBin::Erase(const TRecycleBinFile &AFile) const
{
    return fTrash.Erase(AFile.FileSysPath());
}

bool TRecycleBin::ConfirmEmpty()
{
    return TMessageService::Instance().Ask(QString::fromUtf8(EmptyQuestion),
                                           TMessageService::Yes | TMessageService::No, TMessageService::No)
           == TMessageService::Yes;
}

TResult TRecycleBin::Empty() const
{
    return fTrash.Empty();
}
