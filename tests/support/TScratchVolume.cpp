/*
 * Makes a temporary folder under /dev/shm and keeps it only if it lies on another device than the
 * home folder. Otherwise it records why tests must skip. Mounts lists that folder alone as a tmpfs
 * volume, and is empty when there is no folder.
 */
#include "support/TScratchVolume.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {
bool DeviceOf(const QString &Path, dev_t &Device)
{
    struct stat Status;
    if (stat(QFile::encodeName(Path).constData(), &Status) != 0)
        return false;
    Device = Status.st_dev;
    return true;
}
} // namespace

TScratchVolume::TScratchVolume()
{
    fDir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tidymoor-volume-XXXXXX"));
    dev_t Home = 0;
    dev_t Volume = 0;
    // No folder, or a path that cannot be examined, gives the first reason.
    if (!fDir->isValid() || !DeviceOf(QDir::homePath(), Home) || !DeviceOf(fDir->path(), Volume)) {
        fUnavailable = QStringLiteral("no writable /dev/shm for a second volume");
        fDir.reset();
    } else if (Home == Volume) {
        fUnavailable = QStringLiteral("/dev/shm is on the same file system as the home folder");
        fDir.reset();
    }
}

TMountTable TScratchVolume::Mounts() const
{
    TMountTable Table;
    dev_t Device = 0;
    // With no folder the table stays empty.
    if (fDir && DeviceOf(fDir->path(), Device))
        Table.Add(Device, fDir->path(), QStringLiteral("tmpfs"));
    return Table;
}
