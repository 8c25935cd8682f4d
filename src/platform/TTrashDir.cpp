/*
 * Keeps one trash folder on disk: it creates it, moves items into files/ under a unique name,
 * lists them, restores, erases and empties them, with the item's .trashinfo in info/ under the
 * same name plus the suffix. The only state is fPath and fTopDir; everything else passes through
 * names in the file system, so each step is ordered to leave a consistent pair. Put claims the
 * name by writing the information file before it moves the item. Restore checks the information,
 * the item and Expected, renames the item back, and only then drops the information. Erase and
 * Empty remove the item before its information, so an item that cannot be deleted stays listed.
 */
#include "platform/TTrashDir.h"

#include "platform/TFd.h"
#include "platform/TSafeFileOps.h"
#include "platform/TSysError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The suffix's length is sizeof minus one, because sizeof counts the terminating NUL.
const char InfoSuffix[] = ".trashinfo";
// A name in files/ plus ".trashinfo" must still fit in one file name, with room
// for the number that makes it unique.
const int MaxNameBytes = 255 - int(sizeof(InfoSuffix) - 1) - 8;
// An information file larger than this is not read. ReadInfo then hands Parse empty content, which
// reports a missing path.
const qint64 MaxInfoBytes = 64 * 1024;

QString ErrorText(const QString &What, const QString &Path, int Error)
{
    // The text is built as What "Path": followed by the system's message for the errno value.
    return QStringLiteral("%1 \"%2\": %3").arg(What, Path, TSysError::Text(Error));
}

TResult Failed(const QString &What, const QString &Path, int Error)
{
    return TResult::Failure(ErrorText(What, Path, Error), Error);
}

QByteArray Encoded(const QString &Path)
{
    return QFile::encodeName(Path);
}

// mkdir -p with every new folder private to the user, as a trash must be.
int MakeFolders(const QString &Path)
{
    struct stat Status;
    // Returns 0 once the path is a folder and ENOTDIR when it is anything else. Otherwise it first
    // creates the parents, recursing up to "/", whose path() is itself.
    if (stat(Encoded(Path).constData(), &Status) == 0)
        return S_ISDIR(Status.st_mode) ? 0 : ENOTDIR;
    const QString Parent = QFileInfo(Path).path();
    if (Parent != Path) {
        if (const int Error = MakeFolders(Parent))
            return Error;
    }
    // EEXIST counts as success, because another process may create the same folder between the
    // stat and the mkdir. The 0700 mode is still narrowed by the umask.
    if (mkdir(Encoded(Path).constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// Cuts an over-long name at a character boundary (UTF-8 names).
QByteArray Shortened(QByteArray Name)
{
    // With the numbers above the limit is 255 - 10 - 8 = 237 bytes.
    if (Name.size() <= MaxNameBytes)
        return Name;
    int Length = MaxNameBytes;
    // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut steps back until the
    // byte after the kept part starts a character. If byte 237 lies in the middle of a three-byte
    // character, the name is cut just before that character.
    while (Length > 0 && (uchar(Name[Length]) & 0xC0) == 0x80)
        --Length;
    return Name.left(Length);
}

// "report.txt", "report.2.txt", "report.3.txt" ...; dot files keep their dot.
QString CandidateName(const QString &Base, int Number)
{
    if (Number == 1)
        return Base;
    // The number goes before the last dot. For example, "archive.tar.gz" with 2 gives
    // "archive.tar.2.gz". A dot at position 0 is not taken as an extension, so ".bashrc" with 2
    // gives ".bashrc.2".
    const int Dot = Base.lastIndexOf(QLatin1Char('.'));
    const QString Suffix = QLatin1Char('.') + QString::number(Number);
    return Dot > 0 ? Base.left(Dot) + Suffix + Base.mid(Dot) : Base + Suffix;
}

int WriteAll(int Fd, const QByteArray &Content)
{
    qint64 Done = 0;
    while (Done < Content.size()) {
        const ssize_t Written = write(Fd, Content.constData() + Done, size_t(Content.size() - Done));
        // An interrupted write is retried. A write that returns 0 is turned into EIO so the loop
        // cannot spin for ever.
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0)
            return Written < 0 ? errno : EIO;
        Done += Written;
    }
    return 0;
}

// Creates Path with O_EXCL: an existing name (a link too) is EEXIST, never replaced.
int WriteNewFile(const QString &Path, const QByteArray &Content)
{
    TFd File(open(Encoded(Path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!File.IsValid())
        return errno;
    // Returns 0 or an errno value. A failing close also counts as an error, because the content
    // may not have been written.
    int Error = WriteAll(File.Get(), Content);
    if (close(File.Release()) != 0 && Error == 0)
        Error = errno;
    // On failure the partly written file is removed, so it does not hold the name as information
    // without an item.
    if (Error != 0)
        unlink(Encoded(Path).constData());
    return Error;
}

// The item name an information file stands for; empty for any other file.
QString ItemNameOf(const QString &InfoName)
{
    if (!InfoName.endsWith(QLatin1String(InfoSuffix)))
        return QString();
    // "a.txt.trashinfo" gives "a.txt". The plain name ".trashinfo" gives an empty name and is
    // skipped like other files.
    return InfoName.chopped(int(sizeof(InfoSuffix) - 1));
}

int RenameNoReplace(const QString &From, const QString &To)
{
    return TSafeFileOps::RenameNoReplace(From, To).Error();
}

bool Exists(const QString &Path)
{
    return TSafeFileOps::Exists(Path);
}

// Errors that say this trash cannot take the item, as opposed to the item itself
// being impossible to move (no permission on its folder, busy ...).
bool MeansTrashUnusable(int Error)
{
    // Put uses this to set TrashUnavailable, so the caller can try another trash or offer deleting
    // the item for good.
    return Error == EXDEV || Error == EROFS || Error == EINVAL || Error == ENOSYS || Error == ENOSPC
           || Error == EDQUOT;
}

} // namespace

bool TTrashDir::IsTrustworthy() const
{
    struct stat Status;
    // The home trash always qualifies. lstat does not follow links, so a link to a folder fails
    // the S_ISDIR test.
    return IsHome()
           || (lstat(Encoded(fPath).constData(), &Status) == 0 && S_ISDIR(Status.st_mode)
               && Status.st_uid == getuid());
}

TResult TTrashDir::Create() const
{
    if (const int Error = MakeFolders(fPath))
        return Failed(QStringLiteral("Could not create the trash folder"), fPath, Error);
    // The check comes after the top folder exists and before files/ and info/ are made, so the
    // subfolders are never created inside a folder owned by someone else or reached through a
    // link.
    if (!IsTrustworthy())
        return TResult::Failure(QStringLiteral("\"%1\" is not a trash folder of our own.").arg(fPath));
    for (const char *Sub : {"/files", "/info"}) {
        const QString Folder = fPath + QLatin1String(Sub);
        if (const int Error = MakeFolders(Folder))
            return Failed(QStringLiteral("Could not create the trash folder"), Folder, Error);
    }
    return TResult::Success();
}

TTrashResult TTrashDir::Put(const QString &ItemPath, const TTrashInfo &Info) const
{
    TTrashResult Result;
    // The file name is cut as bytes, then decoded again, so the limit applies to the name as the
    // file system stores it.
    const QString Base = QFile::decodeName(Shortened(Encoded(QFileInfo(ItemPath).fileName())));
    const QByteArray Content = Info.Format();
    // Each number is tried in turn, starting at 1 for the plain name, until one works or a failure
    // other than EEXIST ends the loop.
    for (int Number = 1;; ++Number) {
        TTrashItem Target = Entry(CandidateName(Base, Number));
        // The information file claims the name first, so two programs trashing
        // at once can never end up with the same name.
        if (const int Error = WriteNewFile(Target.InfoPath(), Content)) {
            if (Error == EEXIST)
                continue;
            // Writing into this trash failed for a reason other than a taken name, so this trash
            // cannot take the item at all.
            Result = Failed(QStringLiteral("Could not write the trash information"), Target.InfoPath(), Error);
            Result.TrashUnavailable = true;
            return Result;
        }
        // RenameNoReplace fails across file systems rather than copying, and it never overwrites
        // an item already in files/.
        const int Error = RenameNoReplace(ItemPath, Target.FilesPath());
        if (Error == 0) {
            Result.Item = Item(Target.Name);
            return Result;
        }
        // The information file claimed for this name is removed before the next number is tried or
        // the failure is returned.
        unlink(Encoded(Target.InfoPath()).constData());
        if (Error == EEXIST)
            continue; // a stray item without information holds the name
        Result = Failed(QStringLiteral("Could not move to the trash"), ItemPath, Error);
        Result.TrashUnavailable = MeansTrashUnusable(Error);
        return Result;
    }
}

TTrashItem TTrashDir::Entry(const QString &Name) const
{
    TTrashItem Result;
    Result.TrashDir = fPath;
    Result.Name = Name;
    return Result;
}

TTrashItem TTrashDir::Item(const QString &Name) const
{
    TTrashItem Result = Entry(Name);
    struct stat Status;
    // Size and IsDir keep their defaults (-1, false) when the item cannot be examined. lstat
    // reports a link as itself, not as its target.
    if (lstat(Encoded(Result.FilesPath()).constData(), &Status) == 0) {
        Result.IsDir = S_ISDIR(Status.st_mode);
        Result.Size = Result.IsDir ? -1 : qint64(Status.st_size);
    }
    TTrashInfo Info;
    // A relative Path is accepted only in a volume trash. OriginalPath stays empty when the
    // information cannot be read or fails CheckPath, while a readable date is still kept.
    if (ReadInfo(Name, Info).isEmpty()) {
        Result.DeletionDate = Info.DeletionDate;
        if (Info.CheckPath(!IsHome()).isEmpty())
            Result.OriginalPath = OriginalPath(Info);
    }
    return Result;
}

QString TTrashDir::ReadInfo(const QString &Name, TTrashInfo &Info) const
{
    const QString Path = Entry(Name).InfoPath();
    // Non-blocking and no links: a trash on a foreign volume may hold a FIFO or a
    // link where an information file should be.
    const TFd File(open(Encoded(Path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!File.IsValid())
        return ErrorText(QStringLiteral("Could not read the trash information"), Path, errno);
    struct stat Status;
    QByteArray Content;
    // Anything that is not a regular file of at most MaxInfoBytes leaves Content empty. A single
    // read is made, and a short read keeps only the bytes actually read.
    if (fstat(File.Get(), &Status) == 0 && S_ISREG(Status.st_mode) && Status.st_size <= MaxInfoBytes) {
        Content.resize(qsizetype(Status.st_size));
        const ssize_t Read = read(File.Get(), Content.data(), size_t(Content.size()));
        Content.resize(Read < 0 ? 0 : qsizetype(Read));
    }
    // Returns the parse error text, or an empty string when the information is usable.
    return TTrashInfo::Parse(Content, Info);
}

QString TTrashDir::OriginalPath(const TTrashInfo &Info) const
{
    const QString Path = QFile::decodeName(Info.Path);
    if (Path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(Path);
    // A relative path is joined to the volume's top folder. With TopDir "/media/usb" and Path
    // "docs/a.txt" the result is "/media/usb/docs/a.txt". For the home trash, TopDir is empty, but
    // CheckPath already rejects relative paths there.
    return QDir::cleanPath(fTopDir + QLatin1Char('/') + Path);
}

QStringList TTrashDir::Names(const QString &Folder) const
{
    // Hidden and system entries are included so that dot files are listed too. "." and ".." are
    // left out, and the result is sorted by name.
    return QDir(fPath + Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
}

QList<TTrashItem> TTrashDir::Items() const
{
    QList<TTrashItem> Result;
    for (const QString &InfoName : Names(QStringLiteral("/info"))) {
        const QString Name = ItemNameOf(InfoName);
        // Information without its item is a leftover, not an item.
        if (!Name.isEmpty() && Exists(Entry(Name).FilesPath()))
            Result.append(Item(Name));
    }
    return Result;
}

QString TTrashDir::Mismatch(const TTrashItem &Source, const TTrashInfo &Info,
                            const TTrashExpectation &Expected) const
{
    const QString Different =
        QStringLiteral("\"%1\" in the trash is no longer the item deleted from \"%2\" (%3); nothing was restored.");
    // Paths are compared after cleanPath on both sides, so "/a//b/" matches "/a/b". The first
    // difference found decides the message.
    if (OriginalPath(Info) != QDir::cleanPath(Expected.OriginalPath))
        return Different.arg(Source.FilesPath(), Expected.OriginalPath, QStringLiteral("it came from elsewhere"));
    // The deletion date and the stamp are compared only when Expected knows them: an invalid date
    // or an empty optional skips that check.
    if (Expected.DeletionDate.isValid() && Info.DeletionDate != Expected.DeletionDate)
        return Different.arg(Source.FilesPath(), Expected.OriginalPath, QStringLiteral("it was deleted at another time"));
    if (Expected.Stamp && TFileStamp::Of(Source.FilesPath()) != Expected.Stamp)
        return Different.arg(Source.FilesPath(), Expected.OriginalPath, QStringLiteral("it is another file"));
    return QString();
}

TResult TTrashDir::Restore(const QString &Name, const TTrashExpectation &Expected) const
{
    const TTrashItem Source = Entry(Name);
    TTrashInfo Info;
    // Each check runs only while no earlier one has failed, so the first failure is the one
    // reported.
    QString Error = ReadInfo(Name, Info);
    if (Error.isEmpty())
        Error = Info.CheckPath(!IsHome());
    if (Error.isEmpty() && !Exists(Source.FilesPath()))
        Error = QStringLiteral("\"%1\" is no longer in the trash.").arg(Source.FilesPath());
    if (Error.isEmpty())
        Error = Mismatch(Source, Info, Expected);
    // The target is computed before the error test, but it is used only once every check has
    // passed.
    const QString Target = OriginalPath(Info);
    if (Error.isEmpty() && Exists(Target))
        Error = QStringLiteral("Could not restore \"%1\": an item of that name already exists.").arg(Target);
    if (!Error.isEmpty())
        return TResult::Failure(Error);
    const QString Parent = QFileInfo(Target).path();
    // Former parent folders that were removed in the meantime are recreated, with the private 0700
    // mode.
    if (const int MakeError = MakeFolders(Parent))
        return Failed(QStringLiteral("Could not recreate the folder"), Parent, MakeError);
    if (const int RenameError = RenameNoReplace(Source.FilesPath(), Target))
        return Failed(QStringLiteral("Could not restore"), Target, RenameError);
    // The information is removed only after the item is back, so a failed rename leaves the item
    // listed in the trash.
    unlink(Encoded(Source.InfoPath()).constData());
    return TResult::Success();
}

TResult TTrashDir::Erase(const QString &Name) const
{
    const TTrashItem Target = Entry(Name);
    // The item is removed before its information. If removal fails, the information stays and the
    // item remains listed.
    const TFileOpResult Removal = TSafeFileOps::RemoveTree(Target.FilesPath());
    if (!Removal.Ok()) // its text names what was left, such as a mount inside the item
        return TResult::Failure(
            QStringLiteral("Could not delete \"%1\": %2").arg(Target.FilesPath(), Removal.ErrorString()),
            Removal.Error());
    // ENOENT counts as success, so an item that has no information file can still be erased.
    if (unlink(Encoded(Target.InfoPath()).constData()) != 0 && errno != ENOENT)
        return Failed(QStringLiteral("Could not delete"), Target.InfoPath(), errno);
    return TResult::Success();
}

TResult TTrashDir::Empty() const
{
    TResult FirstError;
    // Emptying keeps going after a failure and returns the first error only. Success is returned
    // when every step works.
    auto Keep = [&FirstError](const TResult &Error) {
        if (FirstError.Ok())
            FirstError = Error;
    };
    // Erase removes each entry's information file along with the entry.
    for (const QString &Name : Names(QStringLiteral("/files")))
        Keep(Erase(Name));
    // Leftover information files whose items are gone.
    for (const QString &InfoName : Names(QStringLiteral("/info"))) {
        const QString Path = fPath + QStringLiteral("/info/") + InfoName;
        const QString Name = ItemNameOf(InfoName);
        if (!Name.isEmpty() && Exists(Entry(Name).FilesPath()))
            continue; // its item could not be deleted and stays listed
        // ENOENT is ignored, because Erase may already have removed the file.
        if (unlink(Encoded(Path).constData()) != 0 && errno != ENOENT)
            Keep(Failed(QStringLiteral("Could not delete"), Path, errno));
    }
    // The cache of folder sizes describes items that no longer exist.
    unlink(Encoded(fPath + QStringLiteral("/directorysizes")).constData());
    return FirstError;
}
