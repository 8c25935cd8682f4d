#pragma once

#include <QList>
#include <QString>

#include <sys/types.h>

// The mounted volumes, by device id, so that an item can be matched with the top
// folder of its volume. Read from /proc/self/mountinfo; tests build their own table.
class TMountTable
{
public:
    struct TMount
    {
        dev_t Device = 0;
        QString MountPoint;
        QString FsType;
    };

    static TMountTable FromSystem();
    // A path field of the kernel's mount tables, which write a blank as \040.
    static QString DecodeMountPath(const QByteArray &Field);
    static TMountTable FromMountInfo(const QByteArray &Text);

    void Add(dev_t Device, const QString &MountPoint, const QString &FsType = QString());
    const QList<TMount> &Mounts() const { return fMounts; }

    // The mount point of the volume that holds RealPath (a path without symlinks)
    // on Device; empty when no volume matches.
    QString TopDirOf(const QString &RealPath, dev_t Device) const;

    // Path is MountPoint or lies below it (both clean and absolute).
    static bool IsUnder(const QString &Path, const QString &MountPoint);

    // Mount points of real file systems, where trash folders may live.
    QStringList StorageMountPoints() const;

private:
    QList<TMount> fMounts;
};
