/*
 * Implements the file primitives with direct system calls on encoded paths. A move first tries a
 * rename: renameat2 with RENAME_NOREPLACE, falling back to link-then-unlink. Only on EXDEV does it
 * become copy, put in place, folder sync and source removal, and a copy goes through TFileCopier's
 * temporary file. Tree removal walks folders by descriptor and compares each folder's mount
 * identity with that of the folder holding the top. Errors come back as TFileOpResult values built
 * from errno.
 */
#include "platform/TSafeFileOps.h"

#include "platform/TFd.h"
#include "platform/TFileCopier.h"
#include "platform/TMountIdentity.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
// Supplies the flag for system headers that do not define it.
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

// Called through the system call itself, so that a C library without the
// wrapper does not matter.
int RenameAt2NoReplace(const char *From, const char *To)
{
    // Returns -1 with errno as the call leaves it; EINVAL or ENOSYS mean the flag or the call
    // itself is not supported.
    return int(::syscall(SYS_renameat2, AT_FDCWD, From, AT_FDCWD, To, RENAME_NOREPLACE));
}

// For file systems that do not know RENAME_NOREPLACE: a hard link fails on an
// existing name just the same. Folders cannot take this way.
int LinkThenUnlink(const char *From, const char *To)
{
    if (::linkat(AT_FDCWD, From, AT_FDCWD, To, 0) != 0)
        return -1;
    // If the source cannot be unlinked, the new link is taken back so the file is not left under
    // two names; errno is saved across that cleanup so the caller sees the unlink's error.
    if (::unlink(From) != 0) {
        const int Error = errno;
        ::unlink(To);
        errno = Error;
        return -1;
    }
    return 0;
}

bool IsFolder(const QByteArray &Path)
{
    struct stat Info = {};
    // lstat is used, so a link to a folder does not count as a folder here.
    return ::lstat(Path.constData(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

TFileOpResult MoveByCopy(const QString &From, const QString &To, bool Overwrite,
                         const TCopyControl &Control)
{
    TFileCopier Copier(From, To, Control, TFileCopier::TLinks::KeepWorking);
    // Each step runs only if the one before it succeeded, so a failure stops the move before the
    // source is touched.
    TFileOpResult Result = Copier.CopyToTemporary();
    if (Result.Ok())
        Result = Copier.PutInPlace(Overwrite);
    // The new name must be on the disk before the only other copy goes.
    if (Result.Ok())
        Result = Copier.SyncTargetFolder();
    if (!Result.Ok())
        return Result;
    // Only the source's unlink remains; if it fails, the copy stays in place and SourceLeftBehind
    // tells the caller that both names now hold the data.
    if (::unlink(QFile::encodeName(From).constData()) != 0) {
        Result = TFileOpResult::FromErrno(errno, QStringLiteral("The file was copied, but its source could not be removed"));
        Result.SourceLeftBehind = true;
    }
    return Result;
}

TFileOpResult OtherMountLeftAlone(const QByteArray &Path)
{
    return TFileOpResult::FromErrno(
        EXDEV, QStringLiteral("\"%1\" is another file system mounted inside; it was left whole").arg(QFile::decodeName(Path)));
}

// Empties the folder Name of Parent and removes it, entry by entry, without
// following any link and without entering another mount (a bind mount, a network
// share, a phone): those are left whole. Stops at the first failure.
TFileOpResult RemoveTreeAt(int Parent, const char *Name, const QByteArray &Path, const TMountIdentity &Mount,
                           const std::function<bool()> &Abort)
{
    // O_NOFOLLOW makes a link put in the folder's place fail to open instead of being followed.
    TFd Folder(::openat(Parent, Name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!Folder.IsValid())
        return TFileOpResult::FromErrno(errno);
    // A folder on another mount, such as a bind mount inside the tree, is caught here before any
    // of its entries is touched.
    if (TMountIdentity::Of(Folder.Get()) != Mount)
        return OtherMountLeftAlone(Path);
    // fdopendir takes over the duplicate, so closedir closes that one while Folder keeps its own
    // descriptor for the *at calls.
    DIR *Listing = ::fdopendir(::dup(Folder.Get()));
    if (!Listing)
        return TFileOpResult::FromErrno(errno);
    TFileOpResult Result;
    while (Result.Ok()) {
        // readdir returns null both at the end and on error, so errno is cleared first and only a
        // nonzero value tells them apart.
        errno = 0;
        const dirent *Entry = ::readdir(Listing);
        if (!Entry) {
            if (errno != 0)
                Result = TFileOpResult::FromErrno(errno);
            break;
        }
        const QByteArray Child(Entry->d_name);
        if (Child == "." || Child == "..")
            continue;
        // What was already removed stays removed when Abort stops the walk.
        if (Abort && Abort()) {
            Result = TFileOpResult::FromErrno(ECANCELED);
            break;
        }
        struct stat Info = {};
        // AT_SYMLINK_NOFOLLOW makes a link count as a non-folder that is unlinked itself, and
        // AT_NO_AUTOMOUNT keeps an automount point from being mounted just by looking at it.
        // Subfolders recurse with the same Mount and a longer Path, which serves only for
        // messages.
        if (::fstatat(Folder.Get(), Entry->d_name, &Info, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0)
            Result = TFileOpResult::FromErrno(errno);
        else if (S_ISDIR(Info.st_mode))
            Result = RemoveTreeAt(Folder.Get(), Entry->d_name, Path + '/' + Child, Mount, Abort);
        else if (::unlinkat(Folder.Get(), Entry->d_name, 0) != 0)
            Result = TFileOpResult::FromErrno(errno);
    }
    ::closedir(Listing);
    // The folder itself is removed only when every entry went; after a failure or an abort it
    // stays with whatever is left.
    if (Result.Ok() && ::unlinkat(Parent, Name, AT_REMOVEDIR) != 0)
        Result = TFileOpResult::FromErrno(errno);
    return Result;
}

// The mount of the folder that holds Path: deleting Path must never leave it.
std::optional<TMountIdentity> MountOfParent(const QByteArray &Path)
{
    const int Slash = Path.lastIndexOf('/');
    // For "/a/b" the parent is "/a"; for "/a" qMax keeps the slash and gives "/"; a name without a
    // slash uses ".".
    const QByteArray Parent = Slash < 0 ? QByteArrayLiteral(".") : Path.left(qMax(Slash, 1));
    // O_PATH opens the folder only to identify it, so no read permission on it is needed.
    const TFd Folder(::open(Parent.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!Folder.IsValid())
        return std::nullopt;
    return TMountIdentity::Of(Folder.Get());
}

} // namespace

TFileOpResult TSafeFileOps::RenameNoReplace(const QString &From, const QString &To)
{
    const QByteArray FromName = QFile::encodeName(From);
    const QByteArray ToName = QFile::encodeName(To);
    if (RenameAt2NoReplace(FromName.constData(), ToName.constData()) == 0)
        return TFileOpResult::Success();
    // The fallback is taken only when the kernel or the file system lacks the no-replace rename,
    // and never for a folder, since folders cannot be hard-linked.
    if ((errno == EINVAL || errno == ENOSYS) && !IsFolder(FromName)) {
        const int RenameError = errno;
        if (LinkThenUnlink(FromName.constData(), ToName.constData()) == 0)
            return TFileOpResult::Success();
        // A name that exists is what the caller must hear of; any other failure
        // of the hard link says only that this file system cannot do it.
        return TFileOpResult::FromErrno(errno == EEXIST ? EEXIST : RenameError);
    }
    return TFileOpResult::FromErrno(errno);
}

TFileOpResult TSafeFileOps::Copy(const QString &From, const QString &To, bool Overwrite,
                                 const TCopyControl &Control)
{
    TFileCopier Copier(From, To, Control);
    TFileOpResult Result = Copier.CopyToTemporary();
    if (Result.Ok())
        Result = Copier.PutInPlace(Overwrite);
    return Result;
}

TFileOpResult TSafeFileOps::Move(const QString &From, const QString &To, bool Overwrite,
                                 const TCopyControl &Control)
{
    TFileOpResult Result;
    if (Overwrite) {
        // With Overwrite, a plain rename replaces To in one step.
        if (::rename(QFile::encodeName(From).constData(), QFile::encodeName(To).constData()) != 0)
            Result = TFileOpResult::FromErrno(errno);
    } else {
        Result = RenameNoReplace(From, To);
    }
    // SameItem is true only when the rename itself succeeded; the copy path returns a result of
    // its own.
    Result.SameItem = Result.Ok();
    // Only EXDEV, meaning different file systems, leads to copying; every other failure is
    // returned as it is.
    if (Result.Error() != EXDEV)
        return Result;
    return MoveByCopy(From, To, Overwrite, Control);
}

TFileOpResult TSafeFileOps::RemoveFile(const QString &Path)
{
    if (::unlink(QFile::encodeName(Path).constData()) != 0)
        return TFileOpResult::FromErrno(errno);
    return TFileOpResult::Success();
}

TFileOpResult TSafeFileOps::RemoveTree(const QString &Path, const std::function<bool()> &Abort)
{
    const QByteArray Name = QFile::encodeName(Path);
    struct stat Info = {};
    // A path that is already missing counts as removed.
    if (::lstat(Name.constData(), &Info) != 0)
        return errno == ENOENT ? TFileOpResult::Success() : TFileOpResult::FromErrno(errno);
    // A link to a folder is removed as the link it is.
    if (!S_ISDIR(Info.st_mode))
        return RemoveFile(Path);
    // The mount is taken from the parent, not from the folder, so a folder that is itself a mount
    // point fails the first check in RemoveTreeAt and is left whole.
    const std::optional<TMountIdentity> Mount = MountOfParent(Name);
    if (!Mount)
        return TFileOpResult::FromErrno(ENOTSUP, QStringLiteral("Could not tell which file system holds the folder"));
    return RemoveTreeAt(AT_FDCWD, Name.constData(), Name, *Mount, Abort);
}

bool TSafeFileOps::Exists(const QString &Path)
{
    struct stat Info = {};
    // An empty Path gives false without a system call.
    return !Path.isEmpty() && ::lstat(QFile::encodeName(Path).constData(), &Info) == 0;
}

bool TSafeFileOps::IsSameFolder(const QString &A, const QString &B)
{
    struct stat InfoA = {};
    struct stat InfoB = {};
    if (::stat(QFile::encodeName(A).constData(), &InfoA) != 0
        || ::stat(QFile::encodeName(B).constData(), &InfoB) != 0)
        return false;
    // Only a folder can match: two names of one regular file give false.
    return S_ISDIR(InfoA.st_mode) && InfoA.st_dev == InfoB.st_dev && InfoA.st_ino == InfoB.st_ino;
}

std::optional<qint64> TSafeFileOps::AvailableSpace(const QString &Path)
{
    QString Folder = QDir::cleanPath(QDir(Path).absolutePath());
    for (;;) {
        struct statvfs Info = {};
        if (::statvfs(QFile::encodeName(Folder).constData(), &Info) == 0)
            return qint64(Info.f_bavail) * qint64(Info.f_frsize);
        // Only a missing part of the path leads upward; any other error, such as EACCES, gives
        // nothing.
        if (errno != ENOENT && errno != ENOTDIR)
            return std::nullopt;
        const QString Parent = QDir::cleanPath(Folder + QStringLiteral("/.."));
        // The parent of "/" cleans to "/", which ends the climb when nothing on the way exists.
        if (Parent == Folder)
            return std::nullopt;
        Folder = Parent;
    }
}
