/*
 * Builds a list of mounts from /proc/self/mountinfo, one entry per line with device, unescaped
 * mount point and file-system type, in the file's order. From that list it finds the mount point
 * that holds a path, and the mounts that are real storage.
 */
#include "platform/TMountTable.h"

#include <QFile>
#include <QSet>

#include <sys/sysmacros.h>

namespace {

bool IsPseudoFileSystem(const QString &Type)
{
    static const QSet<QString> Pseudo = {
        QStringLiteral("proc"),       QStringLiteral("sysfs"),      QStringLiteral("devpts"),
        QStringLiteral("cgroup"),     QStringLiteral("cgroup2"),    QStringLiteral("securityfs"),
        QStringLiteral("debugfs"),    QStringLiteral("tracefs"),    QStringLiteral("pstore"),
        QStringLiteral("bpf"),        QStringLiteral("mqueue"),     QStringLiteral("configfs"),
        QStringLiteral("fusectl"),    QStringLiteral("hugetlbfs"),  QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),  QStringLiteral("nsfs"),
        QStringLiteral("devtmpfs"),   QStringLiteral("squashfs"),   QStringLiteral("ramfs"),
    };
    return Pseudo.contains(Type);
}

} // namespace

bool TMountTable::IsUnder(const QString &Path, const QString &MountPoint)
{
    // Every absolute path lies under the root; other mount points need an exact match or a
    // following slash, so "/home2" is not under "/home".
    if (MountPoint == QLatin1String("/"))
        return Path.startsWith(QLatin1Char('/'));
    return Path == MountPoint || Path.startsWith(MountPoint + QLatin1Char('/'));
}

QString TMountTable::DecodeMountPath(const QByteArray &Field)
{
    QByteArray Path;
    Path.reserve(Field.size());
    for (qsizetype I = 0; I < Field.size(); ++I) {
        // An escape is a backslash and three octal digits, so "a\040b" gives "a b". With fewer
        // than three bytes after it, or digits that do not parse, the backslash is kept as is.
        if (Field[I] == '\\' && I + 3 < Field.size()) {
            bool Ok = false;
            const int Code = Field.mid(I + 1, 3).toInt(&Ok, 8);
            if (Ok) {
                Path.append(char(Code));
                I += 3;
                continue;
            }
        }
        Path.append(Field[I]);
    }
    return QFile::decodeName(Path);
}

TMountTable TMountTable::FromSystem()
{
    QFile File(QStringLiteral("/proc/self/mountinfo"));
    // An unreadable table gives an empty one, for which TopDirOf() returns empty.
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return FromMountInfo(File.readAll());
}

TMountTable TMountTable::FromMountInfo(const QByteArray &Text)
{
    TMountTable Table;
    for (const QByteArray &Line : Text.split('\n')) {
        // id parent major:minor root mount-point options [optional...] - type source ...
        const QList<QByteArray> Fields = Line.split(' ');
        const int Separator = Fields.indexOf("-");
        // Six fixed fields come before the "-" separator and the type follows it; empty or shorter
        // lines are skipped.
        if (Fields.size() < 5 || Separator < 6 || Separator + 1 >= Fields.size())
            continue;
        const QList<QByteArray> Numbers = Fields[2].split(':');
        if (Numbers.size() != 2)
            continue;
        const dev_t Device = makedev(Numbers[0].toUInt(), Numbers[1].toUInt());
        Table.Add(Device, DecodeMountPath(Fields[4]),
                  QString::fromUtf8(Fields[Separator + 1]));
    }
    return Table;
}

void TMountTable::Add(dev_t Device, const QString &MountPoint, const QString &FsType)
{
    fMounts.append({Device, MountPoint, FsType});
}

QString TMountTable::TopDirOf(const QString &RealPath, dev_t Device) const
{
    // Prefer a mount of the item's own device; file systems such as btrfs report
    // device ids that mountinfo does not list, so the longest prefix is the fallback.
    QString ByDevice;
    QString ByPrefix;
    // With "/" on device 1 and "/home" on device 2, "/home/a" on device 2 gives "/home" by device.
    // On device 5, no mount matches by device, so the longest prefix "/home" is used.
    for (const TMount &Mount : fMounts) {
        if (!IsUnder(RealPath, Mount.MountPoint))
            continue;
        if (Mount.MountPoint.size() > ByPrefix.size())
            ByPrefix = Mount.MountPoint;
        if (Mount.Device == Device && Mount.MountPoint.size() > ByDevice.size())
            ByDevice = Mount.MountPoint;
    }
    return ByDevice.isEmpty() ? ByPrefix : ByDevice;
}

QStringList TMountTable::StorageMountPoints() const
{
    QStringList Result;
    for (const TMount &Mount : fMounts) {
        // A mount point seen again is skipped, keeping the order of first appearance.
        if (!IsPseudoFileSystem(Mount.FsType) && !Result.contains(Mount.MountPoint))
            Result.append(Mount.MountPoint);
    }
    return Result;
}
