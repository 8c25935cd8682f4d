/*
 * Decides whether a folder can receive files and returns the refusal text, or an empty string when
 * it can. Problem first rejects paths that are not absolute or that hold a backslash. PlaceProblem
 * then walks up to the nearest item that exists and refuses it if that item is a file. Otherwise
 * NotMountedDrive compares the volume holding that item with the fstab mount points and the
 * removable roots, to spot a drive that is absent. The one-argument overloads build TMountPlaces
 * from the running system on every call; the two-argument ones take them ready-made.
 */
#include "platform/TDestinationCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool StatOf(const QString &Path, struct stat &Status)
{
    // stat follows links, so a link to a folder counts as that folder and a dangling link counts
    // as missing.
    return ::stat(QFile::encodeName(Path).constData(), &Status) == 0;
}

// The nearest folder or file that exists on the way up from Path (Path itself included).
QString NearestExisting(QString Path, struct stat &Status)
{
    // Each missing step drops the last name, so "/a/b/c" is tried, then "/a/b", then "/a". Status
    // ends up holding the stat of the path returned.
    while (!StatOf(Path, Status)) {
        const QString Parent = QFileInfo(Path).path();
        // QFileInfo gives "/" back as its own parent, so for an absolute path the empty result
        // comes only when even "/" cannot be examined.
        if (Parent == Path)
            return QString();
        Path = Parent;
    }
    return Path;
}

// How many folders Path lies below Root; 0 for Root and the folders above it.
int DepthBelow(const QString &Path, const QString &Root)
{
    if (!TMountTable::IsUnder(Path, Root) || Path == Root)
        return 0;
    // Root.size() + 1 skips the root and its slash. Example: Path "/media/u/disk" with Root
    // "/media" leaves "u/disk", which holds one slash, so the depth is 2.
    return int(Path.mid(Root.size() + 1).count(QLatin1Char('/'))) + 1;
}

bool StrictlyUnder(const QString &Path, const QString &Root)
{
    // Unlike IsUnder alone, this is false for Root itself.
    return Path != Root && TMountTable::IsUnder(Path, Root);
}

QString NotMountedText(const QString &Folder)
{
    return QStringLiteral("The destination folder %1 is on a drive that is not mounted. Connect or mount the "
                          "drive and try again; the folder is not made on this computer's own disk.")
        .arg(Folder);
}

} // namespace

bool TDestinationCheck::IsLocalPath(const QString &Path)
{
    // "Z:\Photos" and "Photos/2019" alike: a path from elsewhere, or one that
    // would depend on the working folder.
    return Path.startsWith(QLatin1Char('/')) && !Path.contains(QLatin1Char('\\'));
}

QString TDestinationCheck::NotLocalText(const QString &Path)
{
    return QStringLiteral("%1 is not a folder on this computer: it is a path from another system, or a relative "
                          "path. Pick its new place in the profile editor.")
        .arg(Path);
}

QString TDestinationCheck::Problem(const QString &Folder)
{
    return Problem(Folder, SystemPlaces());
}

QString TDestinationCheck::Problem(const QString &Folder, const TMountPlaces &Places)
{
    return IsLocalPath(Folder) ? PlaceProblem(Folder, Places) : NotLocalText(Folder);
}

QString TDestinationCheck::PlaceProblem(const QString &Folder)
{
    return PlaceProblem(Folder, SystemPlaces());
}

QString TDestinationCheck::PlaceProblem(const QString &Folder, const TMountPlaces &Places)
{
    // Only the leading slash is required here; unlike IsLocalPath, a backslash in a folder name is
    // accepted.
    if (!Folder.startsWith(QLatin1Char('/')))
        return NotLocalText(Folder);
    // cleanPath drops "." and ".." steps, doubled slashes and a trailing slash, so
    // "/media/u/../u/Disk/" is examined as "/media/u/Disk".
    const QString Clean = QDir::cleanPath(Folder);
    struct stat Status = {};
    const QString Existing = NearestExisting(Clean, Status);
    // Only the nearest existing item is judged. For "/home/u/a.txt/x", where a.txt is a file,
    // a.txt is named. When nothing exists, Existing is empty and NotMountedDrive then finds no
    // problem.
    if (!Existing.isEmpty() && !S_ISDIR(Status.st_mode))
        return QStringLiteral("The destination %1 is a file, not a folder.").arg(Existing);
    return NotMountedDrive(Clean, Places);
}

QString TDestinationCheck::NotMountedDrive(const QString &Folder, const TMountPlaces &Places)
{
    struct stat Status = {};
    // The walk is repeated here for its Status: st_dev tells which device holds the nearest
    // existing folder.
    const QString Existing = NearestExisting(Folder, Status);
    if (Existing.isEmpty())
        return QString();
    // The volume that would receive the files.
    const QString Volume = Places.Mounts.TopDirOf(QFileInfo(Existing).canonicalFilePath(), Status.st_dev);
    for (const QString &MountPoint : Places.FstabMountPoints) {
        // Folder lies under an fstab mount point while the volume that would receive the files
        // does not, so that drive is not mounted and the folder would land on the disk beneath it.
        if (TMountTable::IsUnder(Folder, MountPoint) && !TMountTable::IsUnder(Volume, MountPoint))
            return NotMountedText(Folder);
    }
    // Below /media and the like, an existing folder is the user's own; a missing
    // one whose drive folder is missing or empty belongs to an absent drive.
    if (Existing == Folder)
        return QString();
    // Example with root /media and the system disk as Volume: for a missing "/media/u/Disk/Photos"
    // whose nearest existing folder is "/media/u" (depth 1), the request is refused. If
    // "/media/u/Disk" exists (depth 2), the request passes. A volume mounted below the root never
    // triggers this branch.
    for (const QString &Root : Places.RemovableRoots) {
        if (StrictlyUnder(Folder, Root) && !StrictlyUnder(Volume, Root) && DepthBelow(Existing, Root) <= 1)
            return NotMountedText(Folder);
    }
    return QString();
}

QStringList TDestinationCheck::FstabMountPoints(const QByteArray &Fstab)
{
    QStringList Result;
    for (const QByteArray &Line : Fstab.split('\n')) {
        // simplified folds runs of blanks and tabs into single spaces, so Fields holds the source,
        // the mount point and the type. Lines with fewer than three fields, and comment lines, are
        // skipped.
        const QList<QByteArray> Fields = Line.simplified().split(' ');
        if (Fields.size() < 3 || Fields[0].startsWith('#'))
            continue;
        const QString MountPoint = QDir::cleanPath(TMountTable::DecodeMountPath(Fields[1]));
        // A mount point of "none" fails the leading-slash test; the root and swap entries are left
        // out as well.
        if (MountPoint.startsWith(QLatin1Char('/')) && MountPoint != QLatin1String("/") && Fields[2] != "swap")
            Result.append(MountPoint);
    }
    return Result;
}

TDestinationCheck::TMountPlaces TDestinationCheck::SystemPlaces()
{
    TMountPlaces Places;
    Places.Mounts = TMountTable::FromSystem();
    Places.RemovableRoots = {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
    QFile Fstab(QStringLiteral("/etc/fstab"));
    // At most the first MiB of /etc/fstab is read. If the file cannot be opened, the list stays
    // empty and only the removable roots are checked.
    if (Fstab.open(QIODevice::ReadOnly))
        Places.FstabMountPoints = FstabMountPoints(Fstab.read(1 << 20));
    return Places;
}
