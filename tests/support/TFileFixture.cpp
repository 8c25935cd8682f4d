/*
 * Helpers that build and inspect test folder trees. Every lookup goes through lstat, so a link is
 * examined itself and not its target. Snapshot reads every file below a folder into a map keyed by
 * relative path.
 */
#include "support/TFileFixture.h"

#include "support/TTestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
bool StatusOf(const QString &Path, struct stat &Status)
{
    // lstat does not follow links, so a link to a missing target still exists.
    return lstat(QFile::encodeName(Path).constData(), &Status) == 0;
}
} // namespace

void TFileFixture::WriteFile(const QString &Path, const QByteArray &Content)
{
    QDir().mkpath(QFileInfo(Path).path());
    TTestFiles::Write(Path, Content);
}

bool TFileFixture::IsLink(const QString &Path)
{
    struct stat Status;
    return StatusOf(Path, Status) && S_ISLNK(Status.st_mode);
}

int TFileFixture::ModeOf(const QString &Path)
{
    struct stat Status;
    // Keeps the permission, set-id and sticky bits: mode 0100644 yields 0644.
    return StatusOf(Path, Status) ? int(Status.st_mode & 07777) : -1;
}

QMap<QString, QByteArray> TFileFixture::Snapshot(const QString &Folder)
{
    QMap<QString, QByteArray> Result;
    // Only files are listed, hidden and system ones included, so empty folders leave no entry.
    QDirIterator It(Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Path = It.next();
        Result.insert(QDir(Folder).relativeFilePath(Path), TTestFiles::Read(Path));
    }
    return Result;
}
