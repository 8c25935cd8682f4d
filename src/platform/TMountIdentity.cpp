/*
 * Identifies a mount by device number and kernel mount ID. Both are taken from statx on the
 * descriptor itself, or from /proc/self/fdinfo when statx gives no mount ID.
 */
#include "platform/TMountIdentity.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

std::optional<TMountIdentity> TMountIdentity::Of(int Fd)
{
    struct statx Info = {};
    // The empty path with AT_EMPTY_PATH queries Fd itself; AT_NO_AUTOMOUNT keeps the query from
    // triggering a mount.
    if (::statx(Fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID, &Info) != 0)
        return std::nullopt;
    const dev_t Device = makedev(Info.stx_dev_major, Info.stx_dev_minor);
    if (Info.stx_mask & STATX_MNT_ID)
        return TMountIdentity(Device, Info.stx_mnt_id);
    // Kernels before 5.8 do not report the mount ID through statx.
    if (const std::optional<quint64> MountId = MountIdFromProc(Fd))
        return TMountIdentity(Device, *MountId);
    return std::nullopt;
}

std::optional<quint64> TMountIdentity::MountIdFromProc(int Fd)
{
    QFile Info(QStringLiteral("/proc/self/fdinfo/%1").arg(Fd));
    if (!Info.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &Line : Info.readAll().split('\n')) {
        if (!Line.startsWith("mnt_id:"))
            continue;
        bool Ok = false;
        // Skips the seven characters of "mnt_id:", so the line "mnt_id:\t27" gives 27.
        const quint64 MountId = Line.mid(7).trimmed().toULongLong(&Ok);
        if (Ok)
            return MountId;
    }
    return std::nullopt;
}
