#include "platform/TTrash.h"

#include "common/TClock.h"
#include "platform/TSysError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Uid()
{
    return QString::number(getuid());
}

bool StatOf(const QString &Path, struct stat &Status)
{
    return stat(QFile::encodeName(Path).constData(), &Status) == 0;
}

// Path, or its nearest existing folder when Path is not made yet; empty when
// nothing on the way exists.
QString NearestExisting(QString Path, dev_t &Device)
{
    struct stat Status;
    while (!StatOf(Path, Status)) {
        const QString Parent = QFileInfo(Path).path();
        if (Parent == Path)
            return QString();
        Path = Parent;
    }
    Device = Status.st_dev;
    return Path;
}

// The item's path with the links of its folders resolved; the item itself may be
// a link and stays as it is.
QString RealPathOf(const QString &Path)
{
    const QFileInfo Info(Path);
    return QDir(QFileInfo(Info.path()).canonicalFilePath()).filePath(Info.fileName());
}

QString RelativeTo(const QString &TopDir, const QString &RealPath)
{
    return TopDir == QLatin1String("/") ? RealPath.mid(1) : RealPath.mid(TopDir.size() + 1);
}

} // namespace

TTrash::TTrash(TMountTable Mounts) : fMounts(std::move(Mounts)) {}

QString TTrash::HomeTrashPath()
{
    QString Data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (!Data.startsWith(QLatin1Char('/')))
        Data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(Data + QStringLiteral("/Trash"));
}

QList<TTrashDir> TTrash::VolumeTrashes(const QString &TopDir) const
{
    QList<TTrashDir> Result;
    const QString Base = TopDir == QLatin1String("/") ? QString() : TopDir;
    const QString Shared = Base + QStringLiteral("/.Trash");
    struct stat Status;
    // A shared trash is used only when it is a real sticky folder: otherwise any
    // user of the volume could redirect or take the items put there.
    if (lstat(QFile::encodeName(Shared).constData(), &Status) == 0 && S_ISDIR(Status.st_mode)
        && (Status.st_mode & S_ISVTX))
        Result.append(TTrashDir(Shared + QLatin1Char('/') + Uid(), TopDir));
    Result.append(TTrashDir(Base + QStringLiteral("/.Trash-") + Uid(), TopDir));
    return Result;
}

QList<TTrashDir> TTrash::CandidatesFor(const QString &Path) const
{
    QList<TTrashDir> Result;
    struct stat Parent;
    if (!StatOf(QFileInfo(Path).path(), Parent))
        return Result;
    const QString TopDir = fMounts.TopDirOf(RealPathOf(Path), Parent.st_dev);
    dev_t HomeDevice = 0;
    const QString Home = NearestExisting(HomeTrashPath(), HomeDevice);
    if (!Home.isEmpty() && HomeDevice == Parent.st_dev) {
        Result.append(TTrashDir(HomeTrashPath(), QString()));
        // On the home trash's own mount the home trash is the only one: a
        // broken home trash must be heard of, not passed over to a trash at
        // the top of the disk.
        if (TopDir == fMounts.TopDirOf(QFileInfo(Home).canonicalFilePath(), HomeDevice))
            return Result;
    }
    // The volume's own trash also serves items on the home file system that sit
    // behind another mount of it, where a rename into the home trash fails.
    if (!TopDir.isEmpty())
        Result += VolumeTrashes(TopDir);
    return Result;
}

TTrashInfo TTrash::InfoFor(const QString &Path, const TTrashDir &Dir) const
{
    TTrashInfo Info;
    Info.Path = QFile::encodeName(Dir.IsHome() ? Path : RelativeTo(Dir.TopDir(), RealPathOf(Path)));
    Info.DeletionDate = TClock::Now().toLocalTime();
    return Info;
}

TTrashResult TTrash::MoveToTrash(const QString &Path) const
{
    const QString Clean = QDir::cleanPath(QDir::current().absoluteFilePath(Path));
    struct stat Status;
    if (Path.isEmpty() || lstat(QFile::encodeName(Clean).constData(), &Status) != 0) {
        const int Error = Path.isEmpty() ? ENOENT : errno;
        return TResult::Failure(
            QStringLiteral("Could not move \"%1\" to the trash: %2").arg(Path, TSysError::Text(Error)), Error);
    }
    TResult LastError = TResult::Failure(QStringLiteral("its volume has no trash."));
    for (const TTrashDir &Dir : CandidatesFor(Clean)) {
        LastError = Dir.Create();
        if (LastError.Ok()) {
            const TTrashResult Attempt = Dir.Put(Clean, InfoFor(Clean, Dir));
            if (Attempt.Ok() || !Attempt.TrashUnavailable)
                return Attempt;
            LastError = Attempt;
        }
    }
    TTrashResult Result = TResult::Failure(
        QStringLiteral("No trash can take \"%1\": %2").arg(Clean, LastError.ErrorString()), LastError.Error());
    Result.TrashUnavailable = true;
    return Result;
}

QList<TTrashDir> TTrash::TrashDirs() const
{
    QList<TTrashDir> Result;
    QSet<QPair<dev_t, ino_t>> Seen; // a volume mounted twice shows its trash twice
    auto AddExisting = [&](const TTrashDir &Dir) {
        struct stat Status;
        if (Dir.IsTrustworthy() && StatOf(Dir.Path(), Status) && S_ISDIR(Status.st_mode)
            && !Seen.contains({Status.st_dev, Status.st_ino})) {
            Seen.insert({Status.st_dev, Status.st_ino});
            Result.append(Dir);
        }
    };
    AddExisting(TTrashDir(HomeTrashPath(), QString()));
    for (const QString &MountPoint : fMounts.StorageMountPoints()) {
        for (const TTrashDir &Dir : VolumeTrashes(MountPoint))
            AddExisting(Dir);
    }
    return Result;
}

QList<TTrashItem> TTrash::Items(TResult *Error) const
{
    QList<TTrashItem> Result;
    for (const TTrashDir &Dir : TrashDirs()) {
        const QString Info = Dir.Path() + QStringLiteral("/info");
        if (access(QFile::encodeName(Info).constData(), R_OK | X_OK) != 0 && errno != ENOENT && Error
            && Error->Ok())
            *Error = TResult::Failure(
                QStringLiteral("Could not read the trash \"%1\": %2").arg(Dir.Path(), TSysError::Text(errno)), errno);
        Result += Dir.Items();
    }
    return Result;
}

TResult TTrash::OnItem(const QString &FilesPath,
                      const std::function<TResult(const TTrashDir &, const QString &)> &Action) const
{
    const QFileInfo Item(QDir::cleanPath(FilesPath));
    const QFileInfo Files(Item.path());
    if (Files.fileName() == QLatin1String("files") && !Item.fileName().isEmpty()) {
        for (const TTrashDir &Dir : TrashDirs()) {
            if (Dir.Path() == Files.path())
                return Action(Dir, Item.fileName());
        }
    }
    return TResult::Failure(QStringLiteral("\"%1\" is not an item of a trash.").arg(FilesPath));
}

TResult TTrash::Restore(const QString &FilesPath, const TTrashExpectation &Expected) const
{
    return OnItem(FilesPath, [&Expected](const TTrashDir &Dir, const QString &Name) {
        return Dir.Restore(Name, Expected);
    });
}

TResult TTrash::Erase(const QString &FilesPath) const
{
    return OnItem(FilesPath, [](const TTrashDir &Dir, const QString &Name) { return Dir.Erase(Name); });
}

TResult TTrash::Empty() const
{
    TResult FirstError;
    for (const TTrashDir &Dir : TrashDirs()) {
        const TResult Error = Dir.Empty();
        if (FirstError.Ok())
            FirstError = Error;
    }
    return FirstError;
}
