#include "support/TFileFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

namespace {
bool StatusOf(const QString &Path, struct stat &Status)
{
    return lstat(QFile::encodeName(Path).constData(), &Status) == 0;
}
} // namespace

void TFileFixture::WriteFile(const QString &Path, const QByteArray &Content)
{
    QDir().mkpath(QFileInfo(Path).path());
    QFile File(Path);
    QVERIFY2(File.open(QIODevice::WriteOnly), qPrintable(Path));
    QCOMPARE(File.write(Content), Content.size());
}

QByteArray TFileFixture::ReadFile(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<unreadable>");
}

bool TFileFixture::Exists(const QString &Path)
{
    struct stat Status;
    return StatusOf(Path, Status);
}

bool TFileFixture::IsLink(const QString &Path)
{
    struct stat Status;
    return StatusOf(Path, Status) && S_ISLNK(Status.st_mode);
}

int TFileFixture::ModeOf(const QString &Path)
{
    struct stat Status;
    return StatusOf(Path, Status) ? int(Status.st_mode & 07777) : -1;
}

QMap<QString, QByteArray> TFileFixture::Snapshot(const QString &Folder)
{
    QMap<QString, QByteArray> Result;
    QDirIterator It(Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Path = It.next();
        Result.insert(QDir(Folder).relativeFilePath(Path), ReadFile(Path));
    }
    return Result;
}
