/*
 * Deletes a file, link or folder tree. Below the parent folder, each step works relative to an
 * open folder descriptor and never follows a link. RemoveTree splits Path into parent and last
 * name, opens the parent and hands the name to RemoveEntry. RemoveEntry unlinks anything that is
 * not a folder, or opens the folder with O_NOFOLLOW, empties it through RemoveChildren and removes
 * it. Only the first failure's text is kept, and the walk goes on.
 */
#include "platform/RemoveTree.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

class TTreeRemoval
{
public:
    // MustExist: the entry the caller named; entries below it may vanish meanwhile.
    void RemoveEntry(int ParentFd, const QByteArray &Name, const QString &Path, bool MustExist);
    QString FirstError;

    void Fail(const QString &Path)
    {
        // Only the first failure is recorded; errno must still hold the failed call's code when
        // Fail runs.
        if (FirstError.isEmpty())
            FirstError = QStringLiteral("Could not delete \"%1\": %2").arg(Path, qt_error_string(errno));
    }

private:
    void RemoveChildren(int DirFd, const QString &Path);
};

void TTreeRemoval::RemoveEntry(int ParentFd, const QByteArray &Name, const QString &Path, bool MustExist)
{
    struct stat Status;
    if (fstatat(ParentFd, Name.constData(), &Status, AT_SYMLINK_NOFOLLOW) != 0) {
        // Below the named entry, ENOENT means the entry was already removed and is not an error.
        if (MustExist || errno != ENOENT)
            Fail(Path);
        return;
    }
    if (!S_ISDIR(Status.st_mode)) {
        if (unlinkat(ParentFd, Name.constData(), 0) != 0 && errno != ENOENT)
            Fail(Path);
        return;
    }
    // O_NOFOLLOW: a folder replaced by a link after the check is refused, not entered.
    const int Fd = openat(ParentFd, Name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) {
        Fail(Path);
        return;
    }
    RemoveChildren(Fd, Path);
    if (unlinkat(ParentFd, Name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        Fail(Path);
}

void TTreeRemoval::RemoveChildren(int DirFd, const QString &Path)
{
    // On success fdopendir takes over DirFd, so closedir closes it later; on failure it is closed
    // by hand.
    DIR *Dir = fdopendir(DirFd);
    if (!Dir) {
        Fail(Path);
        close(DirFd);
        return;
    }
    // Names first: removing entries while readdir walks the folder may skip some.
    QList<QByteArray> Names;
    while (const dirent *Entry = readdir(Dir)) {
        const QByteArray Name(Entry->d_name);
        if (Name != "." && Name != "..")
            Names.append(Name);
    }
    for (const QByteArray &Name : Names)
        RemoveEntry(dirfd(Dir), Name, Path + QLatin1Char('/') + QFile::decodeName(Name), false);
    closedir(Dir);
}

} // namespace

QString RemoveTree(const QString &Path)
{
    const int Slash = Path.lastIndexOf(QLatin1Char('/'));
    const QString Name = Path.mid(Slash + 1);
    // "/a/b" splits into parent "/a" and name "b"; a path without a slash, a trailing slash, "."
    // or ".." is refused.
    if (Slash < 0 || Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return QStringLiteral("Could not delete \"%1\": not the path of a file or folder.").arg(Path);
    // For "/b" the slash is at 0, so the parent is "/".
    const QString Parent = Slash == 0 ? QStringLiteral("/") : Path.left(Slash);
    TTreeRemoval Removal;
    const int ParentFd = open(QFile::encodeName(Parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ParentFd < 0) {
        Removal.Fail(Path);
        return Removal.FirstError;
    }
    Removal.RemoveEntry(ParentFd, QFile::encodeName(Name), Path, true);
    close(ParentFd);
    return Removal.FirstError;
}
