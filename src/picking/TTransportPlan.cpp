/*
 * Keeps the targets and bytes of files planned but not yet moved or copied, so the checks for each
 * next file count the earlier ones as done. The constructor finds the destination's device once,
 * from its nearest existing folder. NeedsRoom compares each source's device with it, so only
 * copies, moves across devices, or an unknown device reserve space. Plan adds a target and
 * reserves its bytes plus Margin, HasRoomFor subtracts that reserve from the free space, and Clear
 * drops both after the batch.
 */
#include "picking/TTransportPlan.h"

#include "platform/TSafeFileOps.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

std::optional<quint64> DeviceOf(const QString &Path)
{
    struct stat Info = {};
    if (::lstat(QFile::encodeName(Path).constData(), &Info) != 0)
        return std::nullopt;
    return quint64(Info.st_dev);
}

// The device of the nearest folder of Path that exists.
std::optional<quint64> NearestDevice(const QString &Path)
{
    QString Folder = QDir::cleanPath(QDir(Path).absolutePath());
    for (;;) {
        if (const auto Device = DeviceOf(Folder))
            return Device;
        // Appending "/.." and cleaning gives the parent; at "/" the parent equals the folder, so
        // the climb ends without a device.
        const QString Parent = QDir::cleanPath(Folder + QStringLiteral("/.."));
        if (Parent == Folder)
            return std::nullopt;
        Folder = Parent;
    }
}

} // namespace

TTransportPlan::TTransportPlan(const QString &Destination, bool Move)
    : fDestination(Destination), fMove(Move), fDestinationDevice(NearestDevice(Destination))
{
}

bool TTransportPlan::Taken(const QString &Target) const
{
    return fTargets.contains(Target) || TSafeFileOps::Exists(Target);
}

bool TTransportPlan::NeedsRoom(const QString &Source) const
{
    // A source whose device cannot be read differs from any destination device, so it counts as
    // needing room.
    return !fMove || !fDestinationDevice || DeviceOf(Source) != fDestinationDevice;
}

bool TTransportPlan::HasRoomFor(const QString &Source, qint64 Bytes) const
{
    if (!NeedsRoom(Source))
        return true;
    const std::optional<qint64> Free = TSafeFileOps::AvailableSpace(fDestination);
    // With 1,000,000 bytes free and 10,000 planned, a file of up to 985,000 bytes fits, since
    // 990,000 >= 985,000 + 5000.
    return !Free || *Free - fPlannedBytes >= Bytes + Margin;
}

void TTransportPlan::Plan(const QString &Source, const QString &Target, qint64 Bytes)
{
    fTargets.insert(Target);
    if (NeedsRoom(Source))
        fPlannedBytes += Bytes + Margin;
}

void TTransportPlan::Clear()
{
    fTargets.clear();
    fPlannedBytes = 0;
}
