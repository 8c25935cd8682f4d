#pragma once

#include "common/TResult.h"
#include "platform/TMountTable.h"
#include "platform/TTrashDir.h"
#include "platform/TTrashExpectation.h"
#include "platform/TTrashItem.h"
#include "platform/TTrashResult.h"

#include <QList>
#include <QString>

#include <functional>

// The user's trash across volumes: the home trash for items on its file system,
// otherwise the trash at the top of the item's volume. An item on the home
// trash's own mount goes nowhere else, so a broken home trash is reported. Items are addressed by the
// path they have inside the trash (TTrashItem::FilesPath), never by their former
// path, which several items may share.
class TTrash
{
public:
    explicit TTrash(TMountTable Mounts = TMountTable::FromSystem());

    // $XDG_DATA_HOME/Trash, or ~/.local/share/Trash.
    static QString HomeTrashPath();

    TTrashResult MoveToTrash(const QString &Path) const;

    // The existing trash folders: the home trash and those of mounted volumes.
    QList<TTrashDir> TrashDirs() const;
    // Every item of every trash; Error receives the first trash that could not be read.
    QList<TTrashItem> Items(TResult *Error = nullptr) const;

    // Puts the item back at its former path, only while it matches Expected.
    TResult Restore(const QString &FilesPath, const TTrashExpectation &Expected) const;
    TResult Erase(const QString &FilesPath) const;
    TResult Empty() const;

private:
    QList<TTrashDir> VolumeTrashes(const QString &TopDir) const;
    QList<TTrashDir> CandidatesFor(const QString &Path) const;
    TTrashInfo InfoFor(const QString &Path, const TTrashDir &Dir) const;
    // Runs Action on the item at FilesPath, when that is inside one of our trashes.
    TResult OnItem(const QString &FilesPath,
                   const std::function<TResult(const TTrashDir &, const QString &)> &Action) const;

    TMountTable fMounts;
};
