#pragma once

#include <QtGlobal>

#include <optional>
#include <sys/types.h>

// Which mount an open file or folder belongs to. The device alone cannot tell a
// bind mount of the same file system from the folder it was mounted over, so the
// kernel's mount ID is compared as well.
class TMountIdentity
{
public:
    // The mount of the file open at Fd (an O_PATH descriptor will do); nothing
    // when neither statx nor /proc can tell it.
    static std::optional<TMountIdentity> Of(int Fd);

    bool operator==(const TMountIdentity &Other) const
    {
        return fDevice == Other.fDevice && fMountId == Other.fMountId;
    }
    bool operator!=(const TMountIdentity &Other) const { return !(*this == Other); }

private:
    TMountIdentity(dev_t Device, quint64 MountId) : fDevice(Device), fMountId(MountId) {}
    static std::optional<quint64> MountIdFromProc(int Fd);

    dev_t fDevice;
    quint64 fMountId;
};
