/*
 * Acquire opens the lock file, creating it if needed, and tries a non-blocking exclusive flock on
 * it. On success the descriptor stays open until destruction; a lock held elsewhere only marks
 * this copy as second. The lock file's name comes from the runtime folder unless the caller gives
 * one.
 */
#include "platform/TSingleInstance.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
QString ErrorText(const QString &What, const QString &FileName, int Error)
{
    return QStringLiteral("%1 %2: %3").arg(What, FileName, QString::fromLocal8Bit(std::strerror(Error)));
}
} // namespace

TSingleInstance::TSingleInstance(const QString &LockFileName)
    : fLockFileName(LockFileName.isEmpty() ? DefaultLockFileName() : LockFileName)
{
}

TSingleInstance::~TSingleInstance()
{
    if (fDescriptor >= 0)
        ::close(fDescriptor);
}

QString TSingleInstance::DefaultLockFileName()
{
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // With no runtime folder the name stays empty, and Acquire reports that instead of locking
    // somewhere else.
    return Folder.isEmpty() ? QString() : Folder + QStringLiteral("/TIDYMOOR_IS_RUNNING.lock");
}

QString TSingleInstance::Acquire()
{
    if (fLockFileName.isEmpty())
        return QStringLiteral("Can't create the single-instance lock: there is no usable runtime folder");
    // Close-on-exec: a program we start (a terminal, a converter) must not inherit the
    // lock and keep it alive after we end.
    const int Descriptor = ::open(QFile::encodeName(fLockFileName).constData(),
                                  O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (Descriptor < 0)
        return ErrorText(QStringLiteral("Can't create the single-instance lock"), fLockFileName, errno);
    int Result;
    // A signal interrupting flock makes it retry, and LOCK_NB keeps it from waiting for the other
    // copy.
    do
        Result = ::flock(Descriptor, LOCK_EX | LOCK_NB);
    while (Result != 0 && errno == EINTR);
    if (Result == 0) {
        fDescriptor = Descriptor;
        return QString();
    }
    // The descriptor is closed on every failure, so only a held lock keeps one open.
    const int Error = errno;
    ::close(Descriptor);
    // Only EWOULDBLOCK means another process holds the lock; any other error is reported as a
    // failure.
    if (Error != EWOULDBLOCK)
        return ErrorText(QStringLiteral("Can't lock"), fLockFileName, Error);
    fSecondInstance = true;
    return QString();
}
