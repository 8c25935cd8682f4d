/*
 * Copies one file so that its target appears whole or not at all. CopyToTemporary examines the
 * source with lstat. It then writes the data, or for a kept link a new link, under a hidden random
 * name in the target's folder, keeping mode and times and flushing the copy. PutInPlace renames
 * that copy onto the target and checks the result, and SyncTargetFolder flushes the folder.
 * fTemporary, fSourceStat and fCopyStat carry state from one call to the next, so the calls depend
 * on that order. The destructor deletes the temporary copy unless PutInPlace renamed it.
 */
#include "platform/TFileCopier.h"

#include "platform/TFd.h"
#include "platform/TSafeFileOps.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// 1 MiB: the most that one copy_file_range or read call is asked to move, and the size of the
// fallback buffer.
constexpr size_t ChunkSize = 1 << 20;

qint64 NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QByteArray FolderOf(const QByteArray &Path)
{
    // Examples: "a" gives ".", "/a" gives "/", and "/x/a" gives "/x".
    const int Slash = Path.lastIndexOf('/');
    if (Slash < 0)
        return QByteArrayLiteral(".");
    return Slash == 0 ? QByteArrayLiteral("/") : Path.left(Slash);
}

QByteArray TemporaryNameIn(const QByteArray &Folder)
{
    // Short and fixed in length, so that a target name of the longest allowed
    // length still gets a temporary name; hidden, so that a copy left by a killed
    // process does not clutter the folder.
    const quint64 Random = QRandomGenerator::global()->generate64();
    // 64 random bits in hex take at most 16 digits, so the whole name is at most 31 bytes long.
    return Folder + "/.tidymoor-" + QByteArray::number(Random, 16) + ".part";
}

bool WriteAll(int Fd, const char *Data, ssize_t Size)
{
    // write may take fewer bytes than asked, so the rest is sent again; a call cut short by a
    // signal is simply repeated.
    while (Size > 0) {
        const ssize_t Written = ::write(Fd, Data, size_t(Size));
        if (Written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Data += Written;
        Size -= Written;
    }
    return true;
}

} // namespace

TFileCopier::TFileCopier(const QString &Source, const QString &Target, const TCopyControl &Control, TLinks Links)
    : fSource(QFile::encodeName(Source)), fTarget(QFile::encodeName(Target)), fControl(Control), fLinks(Links)
{
}

TFileCopier::~TFileCopier()
{
    // fPlaced means the temporary name was renamed onto the target. Without it, the leftover copy,
    // file or link, is deleted here.
    if (!fTemporary.isEmpty() && !fPlaced)
        ::unlink(fTemporary.constData());
}

TFileOpResult TFileCopier::CopyToTemporary()
{
    // lstat rather than stat, so a link is seen as a link and handed to CopyLinked.
    if (::lstat(fSource.constData(), &fSourceStat) != 0)
        return TFileOpResult::FromErrno(errno);
    if (S_ISLNK(fSourceStat.st_mode))
        return CopyLinked();
    return CopyEntry();
}

TFileOpResult TFileCopier::CopyEntry()
{
    // A folder, device, pipe or socket is refused with an errno-based text.
    if (S_ISDIR(fSourceStat.st_mode))
        return TFileOpResult::FromErrno(EISDIR);
    if (!S_ISREG(fSourceStat.st_mode))
        return TFileOpResult::FromErrno(EOPNOTSUPP, QStringLiteral("Not a regular file"));
    return CopyData();
}

TFileOpResult TFileCopier::CopyLinked()
{
    // A copy of a link elsewhere would point nowhere as often as not: what the
    // user sees through the link, its content, is what is copied.
    struct stat Pointed = {};
    // stat follows the link; a failure means it points at nothing that can be reached.
    if (::stat(fSource.constData(), &Pointed) != 0)
        return TFileOpResult::FromErrno(
            errno, QStringLiteral("\"%1\" is a link to nothing; it has no content to copy").arg(QFile::decodeName(fSource)));
    // When the kept link resolves to the same file, the temporary copy is that link and no data is
    // read. Otherwise fSourceStat takes the pointed file's stat, so CopyData's identity check
    // compares against the file behind the link.
    if (fLinks == TLinks::KeepWorking && KeptLinkResolvesTo(Pointed))
        return TFileOpResult::Success();
    fSourceStat = Pointed;
    return CopyEntry();
}

bool TFileCopier::KeptLinkResolvesTo(const struct stat &Pointed)
{
    struct stat Resolved = {};
    // CopyLink runs while fSourceStat is still the link's own lstat. stat on the new link follows
    // it from the target's folder, so a relative link that leads elsewhere from there fails the
    // device and inode match.
    if (CopyLink().Ok() && ::stat(fTemporary.constData(), &Resolved) == 0 && Resolved.st_dev == Pointed.st_dev
        && Resolved.st_ino == Pointed.st_ino)
        return true;
    // On a mismatch the new link is removed and fTemporary emptied, so CopyEntry can create a file
    // copy under a fresh name.
    if (!fTemporary.isEmpty())
        ::unlink(fTemporary.constData());
    fTemporary.clear();
    return false;
}

TFileOpResult TFileCopier::CopyData()
{
    // The identity check below also catches a file swapped for a link meanwhile.
    TFd In(::open(fSource.constData(), O_RDONLY | O_CLOEXEC));
    if (!In.IsValid())
        return TFileOpResult::FromErrno(errno);
    // The file read must be the file examined, not one swapped in meanwhile.
    struct stat Opened = {};
    if (::fstat(In.Get(), &Opened) != 0)
        return TFileOpResult::FromErrno(errno);
    // Device and inode together identify a file; a different pair means the path now names another
    // file than the one examined.
    if (Opened.st_dev != fSourceStat.st_dev || Opened.st_ino != fSourceStat.st_ino)
        return TFileOpResult::FromErrno(EAGAIN, QStringLiteral("The file changed while it was copied"));
    ::posix_fadvise(In.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    int OutFd = -1;
    // From here on the temporary file exists, so every early return below leaves its removal to
    // the destructor.
    TFileOpResult Created = CreateTemporary(OutFd);
    if (!Created.Ok())
        return Created;
    TFd Out(OutFd);

    TFileOpResult Result = Pump(In.Get(), Out.Get());
    if (!Result.Ok())
        return Result;
    Result = KeepAttributes(Out.Get());
    if (!Result.Ok())
        return Result;
    // fsync makes the data durable before any rename. fCopyStat records the copy's identity, which
    // VerifyTarget later matches against the target.
    if (::fsync(Out.Get()) != 0 || ::fstat(Out.Get(), &fCopyStat) != 0)
        return TFileOpResult::FromErrno(errno);
    // close can still report a delayed write error, so its result is checked; Release keeps TFd
    // from closing the descriptor a second time.
    if (::close(Out.Release()) != 0)
        return TFileOpResult::FromErrno(errno);
    return TFileOpResult::Success();
}

TFileOpResult TFileCopier::CreateTemporary(int &Fd)
{
    const QByteArray Folder = FolderOf(fTarget);
    // O_EXCL never opens an existing file. A name clash tries a new random name, up to 100 times,
    // and any other error stops at once. Mode 0600 holds only until KeepAttributes applies the
    // source's mode.
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        const QByteArray Name = TemporaryNameIn(Folder);
        Fd = ::open(Name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (Fd >= 0) {
            fTemporary = Name;
            return TFileOpResult::Success();
        }
        if (errno != EEXIST)
            return TFileOpResult::FromErrno(errno);
    }
    return TFileOpResult::FromErrno(EEXIST);
}

TFileOpResult TFileCopier::Pump(int In, int Out)
{
    // Total is the size seen before copying began; the check after the loop compares against it.
    const qint64 Total = fSourceStat.st_size;
    qint64 Done = 0;
    bool KernelCopy = true;
    std::vector<char> Buffer;
    fLastReport = NowMs();
    for (;;) {
        if (fControl.Abort && fControl.Abort())
            return TFileOpResult::FromErrno(ECANCELED);
        ssize_t Moved = -1;
        if (KernelCopy) {
            // In-kernel copying spares the round trip through user space; file
            // systems that cannot do it between each other fall back to read/write.
            Moved = ::copy_file_range(In, nullptr, Out, nullptr, ChunkSize, 0);
            // Falling back to read/write is allowed only before any byte has moved. Once data has
            // been written by copy_file_range, an error is returned instead.
            if (Moved < 0 && errno != EINTR && Done == 0) {
                KernelCopy = false;
                continue;
            }
        } else {
            if (Buffer.empty())
                Buffer.resize(ChunkSize);
            Moved = ::read(In, Buffer.data(), Buffer.size());
            if (Moved > 0 && !WriteAll(Out, Buffer.data(), Moved))
                return TFileOpResult::FromErrno(errno);
        }
        if (Moved < 0) {
            if (errno == EINTR)
                continue;
            return TFileOpResult::FromErrno(errno);
        }
        // A result of 0 means the end of the input.
        if (Moved == 0)
            break;
        Done += Moved;
        ReportProgress(Done, false);
    }
    struct stat After = {};
    if (::fstat(In, &After) != 0)
        return TFileOpResult::FromErrno(errno);
    // Example: a 1000-byte source that grows to 1200 bytes while being read gives Done 1200
    // against Total 1000, so the copy is refused. A file that shrank is caught the same way.
    if (After.st_size != Done || Total != Done)
        return TFileOpResult::FromErrno(EAGAIN, QStringLiteral("The file changed while it was copied"));
    ReportProgress(Done, true);
    return TFileOpResult::Success();
}

void TFileCopier::ReportProgress(qint64 Done, bool Force)
{
    if (!fControl.Progress)
        return;
    const qint64 Now = NowMs();
    // Unforced reports are spaced at least ProgressInterval milliseconds apart. Forced ones, at
    // the end of a copy, always go out.
    if (!Force && Now - fLastReport < TCopyControl::ProgressInterval)
        return;
    fLastReport = Now;
    fControl.Progress(Done, fSourceStat.st_size);
}

TFileOpResult TFileCopier::KeepAttributes(int Out) const
{
    // Like cp -p, a file system that cannot hold the mode or the times (FAT, some
    // network mounts) still gets the data; the copy is not refused for that.
    ::fchmod(Out, fSourceStat.st_mode & 0777);
    // Times[0] is the access time and Times[1] the modification time, both to the nanosecond.
    const struct timespec Times[2] = {fSourceStat.st_atim, fSourceStat.st_mtim};
    ::futimens(Out, Times);
    return TFileOpResult::Success();
}

TFileOpResult TFileCopier::CopyLink()
{
    // For a link, lstat's st_size is the length of its target, and one spare byte exposes a link
    // that grew. Example: a 3-byte target gets a 4-byte buffer, so a result of 4 means the link
    // changed.
    QByteArray LinkTarget(int(fSourceStat.st_size) + 1, '\0');
    const ssize_t Length = ::readlink(fSource.constData(), LinkTarget.data(), size_t(LinkTarget.size()));
    if (Length < 0)
        return TFileOpResult::FromErrno(errno);
    if (Length >= LinkTarget.size())
        return TFileOpResult::FromErrno(EAGAIN, QStringLiteral("The link changed while it was copied"));
    LinkTarget.truncate(int(Length));

    const QByteArray Folder = FolderOf(fTarget);
    // Same retry rule as CreateTemporary; the loop stops as soon as a link has been made.
    for (int Attempt = 0; Attempt < 100 && fTemporary.isEmpty(); ++Attempt) {
        const QByteArray Name = TemporaryNameIn(Folder);
        if (::symlink(LinkTarget.constData(), Name.constData()) == 0)
            fTemporary = Name;
        else if (errno != EEXIST)
            return TFileOpResult::FromErrno(errno);
    }
    if (fTemporary.isEmpty())
        return TFileOpResult::FromErrno(EEXIST);
    const struct timespec Times[2] = {fSourceStat.st_atim, fSourceStat.st_mtim};
    ::utimensat(AT_FDCWD, fTemporary.constData(), Times, AT_SYMLINK_NOFOLLOW);
    if (::lstat(fTemporary.constData(), &fCopyStat) != 0)
        return TFileOpResult::FromErrno(errno);
    // A link has no data to pump, so its length is reported as the whole amount.
    ReportProgress(fSourceStat.st_size, true);
    return TFileOpResult::Success();
}

TFileOpResult TFileCopier::PutInPlace(bool Replace)
{
    const QString From = QFile::decodeName(fTemporary);
    const QString To = QFile::decodeName(fTarget);
    TFileOpResult Result;
    if (Replace) {
        // rename replaces an existing target in one step; the other branch uses RenameNoReplace,
        // so an existing target is not overwritten.
        if (::rename(fTemporary.constData(), fTarget.constData()) != 0)
            Result = TFileOpResult::FromErrno(errno);
    } else {
        Result = TSafeFileOps::RenameNoReplace(From, To);
    }
    if (!Result.Ok())
        return Result;
    // Set before the check, so the destructor no longer unlinks by the temporary name, which is
    // now the target's.
    fPlaced = true;
    return VerifyTarget();
}

TFileOpResult TFileCopier::VerifyTarget() const
{
    struct stat Placed = {};
    if (::lstat(fTarget.constData(), &Placed) != 0)
        return TFileOpResult::FromErrno(errno);
    // For a kept link, both stats describe links, so the size compared is the length of the link's
    // target text.
    if (Placed.st_dev != fCopyStat.st_dev || Placed.st_ino != fCopyStat.st_ino
        || Placed.st_size != fSourceStat.st_size)
        return TFileOpResult::FromErrno(EIO, QStringLiteral("The copy in place does not match its source"));
    return TFileOpResult::Success();
}

TFileOpResult TFileCopier::SyncTargetFolder() const
{
    // The folder is opened only to fsync it, which commits the new directory entry made by the
    // rename.
    TFd Folder(::open(FolderOf(fTarget).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!Folder.IsValid())
        return TFileOpResult::FromErrno(errno);
    // Some file systems cannot flush a folder; their rename is then as durable as it gets.
    if (::fsync(Folder.Get()) != 0 && errno != EINVAL)
        return TFileOpResult::FromErrno(errno);
    return TFileOpResult::Success();
}
