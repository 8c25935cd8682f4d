/*
 * Finds a folder on a file system other than the temporary one. A mounted scratch tmpfs comes
 * first; otherwise a new folder in /dev/shm, but only when that is on another device. Path is
 * empty when neither works.
 */
#include "support/TOtherFileSystem.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

bool OnDifferentDevices(const QString &A, const QString &B)
{
    struct stat InfoA = {};
    struct stat InfoB = {};
    return ::stat(QFile::encodeName(A).constData(), &InfoA) == 0
           && ::stat(QFile::encodeName(B).constData(), &InfoB) == 0 && InfoA.st_dev != InfoB.st_dev;
}

} // namespace

TOtherFileSystem::TOtherFileSystem()
{
    // With a mounted tmpfs or a shared /dev/shm, no /dev/shm folder is made.
    if (fScratch.IsMounted() || !OnDifferentDevices(QStringLiteral("/dev/shm"), QDir::tempPath()))
        return;
    fShared = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tidymoor-test-XXXXXX"));
    // A folder that could not be made is dropped, so Path() comes back empty.
    if (!fShared->isValid())
        fShared.reset();
}

QString TOtherFileSystem::Path() const
{
    if (fScratch.IsMounted())
        return fScratch.Path();
    return fShared ? fShared->path() : QString();
}
