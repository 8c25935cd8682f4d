#pragma once

#include "platform/TMountTable.h"
#include "platform/TTrashDir.h"
#include "platform/TTrashExpectation.h"
#include "platform/TTrashItem.h"
#include "platform/TTrashResult.h"

#include <QList>
#include <QString>

#include <functional>

// The user's trash across volumes: the home trash for items on its file system,
// otherwise the trash at the top of the item's volume. Items are addressed by the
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
    QList<TTrashItem> Items(QString *Error = nullptr) const;

    // Puts the item back at its former path, only while it matches Expected.
    QString Restore(const QString &FilesPath, const TTrashExpectation &Expected) const;
    QString Erase(const QString &FilesPath) const;
    QString Empty() const;

private:
    QList<TTrashDir> VolumeTrashes(const QString &TopDir) const;
    QList<TTrashDir> CandidatesFor(const QString &Path) const;
    TTrashInfo InfoFor(const QString &Path, const TTrashDir &Dir) const;
    // Runs Action on the item at FilesPath, when that is inside one of our trashes.
    QString OnItem(const QString &FilesPath,
                   const std::function<QString(const TTrashDir &, const QString &)> &Action) const;

    TMountTable fMounts;
};
