/*
 * Reads a stored file in full through a descriptor. Before reading, lstat, stat and fstat check
 * that something exists, that it is a regular file and that it fits within Limit. The read loop
 * lets its buffer grow to Limit + 1 bytes so that a file that grew after fstat is caught. Every
 * failure is returned as a TResult inside the contents, with a message that names the path.
 */
#include "platform/TStoredFile.h"

#include "platform/TFd.h"
#include "platform/TSysError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Problem(const QString &Path, const QString &Reason)
{
    return QStringLiteral("Can't read %1: %2").arg(Path, Reason);
}

TResult SystemFailure(const QString &Path, int Error)
{
    return TResult::Failure(Problem(Path, TSysError::Text(Error)), Error);
}

// Why a file of this kind is not read; empty for a regular file.
QString KindProblem(const struct stat &Status)
{
    if (S_ISREG(Status.st_mode))
        return QString();
    if (S_ISDIR(Status.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(Status.st_mode) || S_ISSOCK(Status.st_mode))
        return QStringLiteral("it is a pipe or socket, not a file");
    return QStringLiteral("it is a device, not a file");
}

QString SizeProblem(qint64 Size, qint64 Limit)
{
    return QStringLiteral("it is larger than %1 MiB (%2 bytes); it is left as it is")
        .arg(Limit / (1024 * 1024))
        .arg(Size);
}

} // namespace

TStoredFile::TContents TStoredFile::Read(const QString &Path, qint64 Limit)
{
    TContents Contents;
    const QByteArray Name = QFile::encodeName(Path);
    struct stat Status = {};
    if (::lstat(Name.constData(), &Status) != 0) {
        const int Error = errno;
        // ENOENT means nothing is there, which is no error; any other lstat error means something
        // may be there but cannot be examined, so Exists is true along with the failure.
        Contents.Exists = Error != ENOENT;
        if (Contents.Exists)
            Contents.Result = SystemFailure(Path, Error);
        return Contents;
    }
    Contents.Exists = true;
    // The kind is looked at before the file is opened (opening a device or a
    // pipe may itself wait or act) and again on what was opened.
    if (::stat(Name.constData(), &Status) != 0) {
        Contents.Result = SystemFailure(Path, errno);
        return Contents;
    }
    if (const QString Kind = KindProblem(Status); !Kind.isEmpty()) {
        Contents.Result = TResult::Failure(Problem(Path, Kind));
        return Contents;
    }
    // O_NONBLOCK keeps the open from waiting if a pipe took the file's place after the stat, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const TFd File(::open(Name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!File.IsValid() || ::fstat(File.Get(), &Status) != 0) {
        Contents.Result = SystemFailure(Path, errno);
        return Contents;
    }
    // This check is made on the opened descriptor, so a name replaced between stat and open is
    // still caught.
    if (const QString Kind = KindProblem(Status); !Kind.isEmpty()) {
        Contents.Result = TResult::Failure(Problem(Path, Kind));
        return Contents;
    }
    if (Status.st_size > Limit) {
        Contents.Result = TResult::Failure(Problem(Path, SizeProblem(Status.st_size, Limit)), EFBIG);
        return Contents;
    }
    // One byte past the bound tells a file that grew meanwhile.
    QByteArray Bytes(qsizetype(Status.st_size) + 1, Qt::Uninitialized);
    qint64 Filled = 0;
    for (;;) {
        if (Filled == Bytes.size()) {
            if (Filled > Limit)
                break;
            // The buffer doubles plus 4096 but never past Limit + 1: with Limit 100 and a 50-byte
            // file that grew, 51 bytes fill the first buffer, it grows to 101, and 101 bytes read
            // means too large.
            Bytes.resize(qsizetype(std::min<qint64>(Limit + 1, Filled * 2 + 4096)));
        }
        const ssize_t Got = ::read(File.Get(), Bytes.data() + Filled, size_t(Bytes.size() - Filled));
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0) {
            Contents.Result = SystemFailure(Path, errno);
            return Contents;
        }
        if (Got == 0)
            break;
        Filled += Got;
    }
    // Reading more than Limit means the file grew past the bound while it was being read.
    if (Filled > Limit) {
        Contents.Result = TResult::Failure(Problem(Path, SizeProblem(Filled, Limit)), EFBIG);
        return Contents;
    }
    // Truncating leaves exactly the bytes read, which may be fewer than the size seen earlier if
    // the file shrank.
    Bytes.truncate(qsizetype(Filled));
    Contents.Bytes = Bytes;
    return Contents;
}
