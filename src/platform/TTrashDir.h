#pragma once

#include "common/TResult.h"
#include "platform/TTrashExpectation.h"
#include "platform/TTrashInfo.h"
#include "platform/TTrashItem.h"
#include "platform/TTrashResult.h"

#include <QList>
#include <QString>

// One trash folder with its files/ and info/ subfolders: the home trash, or a trash
// at the top of a volume whose .trashinfo paths may be relative to that top folder.
class TTrashDir
{
public:
    TTrashDir(const QString &Path, const QString &TopDir) : fPath(Path), fTopDir(TopDir) {}

    const QString &Path() const { return fPath; }
    const QString &TopDir() const { return fTopDir; } // empty for the home trash
    bool IsHome() const { return fTopDir.isEmpty(); }
    // A volume's trash must be a real folder of our user: anyone may create names on
    // a shared volume, and a planted link or folder would redirect what we trash or empty.
    bool IsTrustworthy() const;

    // Creates the missing folders of the trash, private to the user.
    TResult Create() const;

    // Moves ItemPath in under a name of its own; never copies, never overwrites.
    TTrashResult Put(const QString &ItemPath, const TTrashInfo &Info) const;

    QList<TTrashItem> Items() const;
    // Puts the item back, only while its information and the item itself match
    // Expected: a reused name must never bring back another file.
    TResult Restore(const QString &Name, const TTrashExpectation &Expected) const;
    TResult Erase(const QString &Name) const;
    TResult Empty() const;

private:
    TTrashItem Entry(const QString &Name) const;
    TTrashItem Item(const QString &Name) const;
    QString ReadInfo(const QString &Name, TTrashInfo &Info) const;
    QString OriginalPath(const TTrashInfo &Info) const;
    QString Mismatch(const TTrashItem &Source, const TTrashInfo &Info, const TTrashExpectation &Expected) const;
    QStringList Names(const QString &Folder) const;

    QString fPath;
    QString fTopDir;
};
