/*
 * Builds the lists of places offered to the user. AddFolder adds a path only if it is an existing
 * folder not yet listed, so the first label given to a path stays. Standard lists the user
 * folders, the root and the local volumes, skipping network file system types. NetworkMounts lists
 * network mounts read from the mount table and the current user's gvfs shares.
 */
#include "preview/TPlacesList.h"

#include "platform/TMountTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <unistd.h>

namespace {

bool IsNetworkFileSystem(const QByteArray &Type)
{
    // Types are matched by their exact names as the mount table gives them; any type not in this
    // list counts as local.
    static const QList<QByteArray> Network = {"cifs", "smb3", "smbfs", "nfs", "nfs4", "ncpfs", "afs",
                                              "9p", "davfs", "fuse.sshfs", "sshfs", "fuse.rclone"};
    return Network.contains(Type);
}

void AddFolder(QList<TPlace> &Places, const QString &Label, const QString &Path)
{
    if (Path.isEmpty() || !QFileInfo(Path).isDir())
        return;
    for (const TPlace &Place : Places) {
        if (Place.Path == Path)
            return;
    }
    Places.append({Label, Path});
}

} // namespace

QList<TPlace> TPlacesList::Standard()
{
    QList<TPlace> Places;
    const auto Location = [](QStandardPaths::StandardLocation Kind) {
        return QDir::cleanPath(QStandardPaths::writableLocation(Kind));
    };
    // Home comes first, so a user folder that resolves to the home folder is dropped and the Home
    // label stays; in the same way, adding "/" before the volumes hides the root volume.
    AddFolder(Places, QStringLiteral("Home"), QDir::homePath());
    AddFolder(Places, QStringLiteral("Documents"), Location(QStandardPaths::DocumentsLocation));
    AddFolder(Places, QStringLiteral("Pictures"), Location(QStandardPaths::PicturesLocation));
    AddFolder(Places, QStringLiteral("Music"), Location(QStandardPaths::MusicLocation));
    AddFolder(Places, QStringLiteral("Desktop"), Location(QStandardPaths::DesktopLocation));
    AddFolder(Places, QStringLiteral("File System"), QStringLiteral("/"));
    for (const QStorageInfo &Volume : QStorageInfo::mountedVolumes()) {
        if (!Volume.isValid() || IsNetworkFileSystem(Volume.fileSystemType()))
            continue;
        const QString Name = Volume.displayName();
        // A volume whose name is its path shows the path once; otherwise the name is followed by
        // the path, as in DATA (/media/data).
        AddFolder(Places, Name == Volume.rootPath() ? Name : Name + QStringLiteral(" (") + Volume.rootPath() + QLatin1Char(')'),
                  Volume.rootPath());
    }
    return Places;
}

QList<TPlace> TPlacesList::NetworkMounts()
{
    QList<TPlace> Places;
    QFile Mounts(QStringLiteral("/proc/self/mounts"));
    if (Mounts.open(QIODevice::ReadOnly)) {
        for (const QString &Path : NetworkMountPoints(Mounts.readAll()))
            AddFolder(Places, Path, Path);
    }
    // The current user's gvfs folder; when it does not exist, entryList is empty and no share is
    // added.
    const QString Gvfs = QStringLiteral("/run/user/%1/gvfs").arg(::getuid());
    const QStringList Shares = QDir(Gvfs).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &Share : Shares)
        AddFolder(Places, Share, Gvfs + QLatin1Char('/') + Share);
    return Places;
}

QStringList TPlacesList::NetworkMountPoints(const QByteArray &MountTable)
{
    QStringList Points;
    for (const QByteArray &Line : MountTable.split('\n')) {
        // simplified collapses the whitespace so that split yields device, mount point and type as
        // the first three fields. Spaces inside a mount point are escaped in this format, which is
        // why the path goes through DecodeMountPath.
        const QList<QByteArray> Fields = Line.simplified().split(' ');
        if (Fields.size() >= 3 && IsNetworkFileSystem(Fields[2]))
            Points.append(TMountTable::DecodeMountPath(Fields[1]));
    }
    return Points;
}
