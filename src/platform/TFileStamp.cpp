/*
 * Records what an item was. Of uses lstat, so a link is stamped as the link itself, and gives
 * nothing for an empty path or a failed lstat. Equality needs the same device, inode and folder
 * flag, and for a non-folder also the same size and nanosecond modification time.
 */
#include "platform/TFileStamp.h"

#include <QFile>

#include <sys/stat.h>

std::optional<TFileStamp> TFileStamp::Of(const QString &Path)
{
    struct stat Info = {};
    if (Path.isEmpty() || ::lstat(QFile::encodeName(Path).constData(), &Info) != 0)
        return std::nullopt;
    return FromStat(Info);
}

TFileStamp TFileStamp::FromStat(const struct stat &Info)
{
    TFileStamp Stamp;
    Stamp.fDevice = Info.st_dev;
    Stamp.fInode = Info.st_ino;
    Stamp.fIsDir = S_ISDIR(Info.st_mode);
    Stamp.fSize = Info.st_size;
    Stamp.fModifiedSec = Info.st_mtim.tv_sec;
    Stamp.fModifiedNsec = Info.st_mtim.tv_nsec;
    return Stamp;
}

bool TFileStamp::operator==(const TFileStamp &Other) const
{
    if (fDevice != Other.fDevice || fInode != Other.fInode || fIsDir != Other.fIsDir)
        return false;
    return fIsDir
           || (fSize == Other.fSize && fModifiedSec == Other.fModifiedSec && fModifiedNsec == Other.fModifiedNsec);
}
