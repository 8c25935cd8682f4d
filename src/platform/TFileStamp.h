#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <sys/types.h>

struct stat;

// What an item was when the program put it somewhere: its identity, and for a
// file also its size and modification time. An undo acts on the item only while
// it still matches, so an edited or replaced file is never taken for it.
class TFileStamp
{
public:
    // The stamp of the item at Path itself (a link is not followed).
    static std::optional<TFileStamp> Of(const QString &Path);
    // The stamp of what a look at an item (lstat) found.
    static TFileStamp FromStat(const struct stat &Info);

    // A folder matches by identity alone: its size and time change with its content.
    bool operator==(const TFileStamp &Other) const;
    bool operator!=(const TFileStamp &Other) const { return !(*this == Other); }

private:
    TFileStamp() = default;

    dev_t fDevice = 0;
    ino_t fInode = 0;
    bool fIsDir = false;
    qint64 fSize = 0;
    qint64 fModifiedSec = 0;
    qint64 fModifiedNsec = 0;
};
