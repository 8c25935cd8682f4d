/*
 * One TWalker serves each Run. It opens the start folder and records its device, then recurses
 * through Walk and Visit with fstatat and openat on directory descriptors, so each name resolves
 * inside the parent already opened. fAncestors holds the (device, inode) chain from the start down
 * to the current folder, and fTotal sums the sizes across the whole recursion. Any status other
 * than fsDone ends the loop at every level, so a cancel or an unknown stops the walk at once.
 */
#include "preview/TFolderSizeWalk.h"

#include <QFile>

#include <cerrno>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The device and inode pair names a folder whatever path led to it, so a bind mount reached again
// still compares equal.
struct TNode
{
    dev_t Device;
    ino_t Inode;
    bool operator==(const TNode &Other) const { return Device == Other.Device && Inode == Other.Inode; }
};

class TWalker
{
public:
    explicit TWalker(const TFolderSizeWalk::TCancelCheck &Cancelled)
        : fCancelled(Cancelled)
    {
        // Only real mounts count: in some containers these are plain folders of the root.
        struct stat Root {};
        const bool HaveRoot = ::stat("/", &Root) == 0;
        for (const char *Pseudo : {"/proc", "/sys", "/dev"}) {
            struct stat Info {};
            // A pseudo file system counts only when it lies on a device other than the root's;
            // IsPseudo later matches on that device alone.
            if (HaveRoot && ::stat(Pseudo, &Info) == 0 && Info.st_dev != Root.st_dev)
                fPseudo.push_back({Info.st_dev, Info.st_ino});
        }
    }

    TFolderSize Run(const QString &Folder)
    {
        const int Fd = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // An unreadable start folder counts 0 and is done, like an unreadable subfolder. Any other
        // open failure, or a start inside /proc, /sys or /dev, gives an unknown size.
        if (Fd < 0 && errno == EACCES)
            return {TFolderSize::fsDone, 0};
        struct stat Info {};
        if (Fd < 0 || ::fstat(Fd, &Info) != 0 || IsPseudo(Info)) {
            if (Fd >= 0)
                ::close(Fd);
            return {TFolderSize::fsUnknown, 0};
        }
        // Each subfolder is compared with this device, which keeps the walk on the start's file
        // system.
        fDevice = Info.st_dev;
        return {Walk(Fd, {Info.st_dev, Info.st_ino}), fTotal};
    }

private:
    bool IsPseudo(const struct stat &Info) const
    {
        for (const TNode &Pseudo : fPseudo) {
            if (Pseudo.Device == Info.st_dev)
                return true;
        }
        return false;
    }

    // Searches only the open chain from the start down, so a folder that loops back to one of its
    // own ancestors is not entered again.
    bool IsAncestor(const TNode &Node) const
    {
        for (const TNode &Ancestor : fAncestors) {
            if (Ancestor == Node)
                return true;
        }
        return false;
    }

    // Walks the open folder Fd (and closes it).
    TFolderSize::TStatus Walk(int Fd, const TNode &Self)
    {
        DIR *Dir = ::fdopendir(Fd);
        if (!Dir) {
            ::close(Fd);
            return TFolderSize::fsDone;
        }
        // Pushed before the entries are visited and popped after them, so fAncestors always
        // matches the folders open at this moment.
        fAncestors.push_back(Self);
        TFolderSize::TStatus Status = TFolderSize::fsDone;
        while (Status == TFolderSize::fsDone) {
            if (fCancelled()) {
                Status = TFolderSize::fsCancelled;
                break;
            }
            const dirent *Entry = ::readdir(Dir);
            if (!Entry)
                break;
            // d_type only tells Visit whether a vanished entry was a folder; the real kind comes
            // from fstatat.
            Status = Visit(::dirfd(Dir), Entry->d_name, Entry->d_type == DT_DIR);
        }
        fAncestors.pop_back();
        ::closedir(Dir);
        return Status;
    }

    TFolderSize::TStatus Visit(int DirFd, const char *Name, bool ListedAsFolder)
    {
        // Skips . and .., which would otherwise lead back up or into the same folder.
        if (Name[0] == '.' && (Name[1] == 0 || (Name[1] == '.' && Name[2] == 0)))
            return TFolderSize::fsDone;
        struct stat Info {};
        // A file gone since the listing has nothing to count; a folder gone takes an
        // unknown part of the total with it.
        if (::fstatat(DirFd, Name, &Info, AT_SYMLINK_NOFOLLOW) != 0)
            return ListedAsFolder && errno == ENOENT ? TFolderSize::fsUnknown : TFolderSize::fsDone;
        if (!S_ISDIR(Info.st_mode)) {
            // AT_SYMLINK_NOFOLLOW makes a link add its own size. Example: a 100-byte file and a
            // 12-byte link add 112.
            fTotal += static_cast<qint64>(Info.st_size);
            return TFolderSize::fsDone;
        }
        const TNode Node{Info.st_dev, Info.st_ino};
        // A folder on another device (a mount) or one already on the chain adds nothing and is not
        // entered.
        if (Info.st_dev != fDevice || IsAncestor(Node))
            return TFolderSize::fsDone;
        // O_NOFOLLOW refuses a folder replaced by a link since the fstatat; that failure shows up
        // as ELOOP below.
        const int Fd = ::openat(DirFd, Name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (Fd >= 0)
            return Walk(Fd, Node);
        // Unreadable folders count 0; a folder that vanished makes the total unknown.
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == EMFILE
            ? TFolderSize::fsUnknown
            : TFolderSize::fsDone;
    }

    const TFolderSizeWalk::TCancelCheck &fCancelled;
    std::vector<TNode> fPseudo;
    std::vector<TNode> fAncestors;
    dev_t fDevice = 0;
    qint64 fTotal = 0;
};

} // namespace

// A fresh walker per call gives every run its own pseudo list, chain and total.
TFolderSize TFolderSizeWalk::Run(const QString &Folder, const TCancelCheck &Cancelled)
{
    return TWalker(Cancelled).Run(Folder);
}
