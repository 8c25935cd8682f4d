#pragma once

#include <QList>
#include <QString>

// The places of the places box.
struct TPlace
{
    QString Label;
    QString Path;
};

class TPlacesList
{
public:
    // Home, Documents, Pictures, Music, Desktop (those that exist), the root and every
    // mounted local volume.
    static QList<TPlace> Standard();
    // Mounted network file systems and the shares of the desktop's virtual file
    // system; offered on request, since a dead server can make them slow to reach.
    static QList<TPlace> NetworkMounts();
    // Reads mount points of network file systems from a mount table (/proc/self/mounts format).
    static QStringList NetworkMountPoints(const QByteArray &MountTable);
};
