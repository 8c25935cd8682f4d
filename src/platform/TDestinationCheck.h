#pragma once

#include "platform/TMountTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whether files may go to a folder of a profile. A stored path from another
// system (a drive letter, backslashes) or a relative one is no folder here and is
// never resolved against the working folder; a path that names a file is no
// folder either; and a folder on a drive that is not mounted must never be made
// on the system disk in its place. A folder that only does not exist yet, on a
// disk that is there, is no problem: the transport offers to make it.
class TDestinationCheck
{
public:
    // The place of a drive that is not always there, and what is mounted.
    struct TMountPlaces
    {
        TMountTable Mounts;
        QStringList RemovableRoots; // folders under which drives are mounted
        QStringList FstabMountPoints;
    };

    // Absolute, without a drive letter or a backslash.
    static bool IsLocalPath(const QString &Path);
    // The text that refuses such a path; pure.
    static QString NotLocalText(const QString &Path);

    // Why files cannot go to the stored folder of a profile, empty when they can.
    static QString Problem(const QString &Folder);
    static QString Problem(const QString &Folder, const TMountPlaces &Places);
    // The same for a folder of this computer, whose name may hold any character
    // (the folder an undo returns a file to): only a file in its place or an
    // absent drive stands in the way, or a path that is not absolute.
    static QString PlaceProblem(const QString &Folder);
    static QString PlaceProblem(const QString &Folder, const TMountPlaces &Places);

    // The mount points /etc/fstab lists, but for the root, swap and "none".
    static QStringList FstabMountPoints(const QByteArray &Fstab);
    // /media, /run/media and /mnt, with the mount table and /etc/fstab.
    static TMountPlaces SystemPlaces();

private:
    static QString NotMountedDrive(const QString &Folder, const TMountPlaces &Places);
};
