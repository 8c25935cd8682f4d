/*
 * Plans a batch of moves or copies into one destination folder, so that each file's name-clash and
 * free-space checks count the files already planned but not yet carried out. Each source is looked
 * at once without following its final link; files of one folder are looked up through a folder
 * descriptor kept open between calls. The expected order is construct, then for each file Inspect
 * or InspectIn, Taken and HasRoomFor, then Plan; Refresh starts the byte count afresh once the
 * planned files are done. Free space is asked lazily and at most once between Refreshes.
 */
#include "fileops/TTransportPlan.h"

#include "platform/TSafeFileOps.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Uses lstat, so a link reports the device it lies on, not its target's. Empty when the path
// cannot be looked at, for example when it does not exist yet.
std::optional<quint64> DeviceOf(const QString &Path)
{
    struct stat Info = {};
    if (::lstat(QFile::encodeName(Path).constData(), &Info) != 0)
        return std::nullopt;
    return quint64(Info.st_dev);
}

// The device of the nearest folder of Path that exists.
std::optional<quint64> NearestDevice(const QString &Path)
{
    // Walks upwards until a folder answers. Example: for "/mnt/usb/new/sub" where only "/mnt/usb"
    // exists, it tries ".../sub", then ".../new", then "/mnt/usb" and returns that device.
    QString Folder = QDir::cleanPath(QDir(Path).absolutePath());
    for (;;) {
        if (const auto Device = DeviceOf(Folder))
            return Device;
        const QString Parent = QDir::cleanPath(Folder + QStringLiteral("/.."));
        // cleanPath turns "/" + "/.." back into "/", so the walk ends at the root instead of
        // looping.
        if (Parent == Folder)
            return std::nullopt;
        Folder = Parent;
    }
}

// The names in Folder; nothing when it cannot be read.
std::optional<QSet<QString>> NamesIn(const QString &Folder)
{
    DIR *Dir = ::opendir(QFile::encodeName(Folder).constData());
    if (!Dir)
        return std::nullopt;
    QSet<QString> Names;
    // Names are decoded with QFile::decodeName, the same way paths are encoded elsewhere here, so
    // they compare equal to the QString names of targets.
    while (const dirent *Entry = ::readdir(Dir))
        Names.insert(QFile::decodeName(Entry->d_name));
    ::closedir(Dir);
    return Names;
}

// Inspect of Name in the folder Folder (a descriptor, or AT_FDCWD for a whole path).
TTransportPlan::TSource InspectAt(int Folder, const QByteArray &Name)
{
    TTransportPlan::TSource Source;
    struct stat Entry = {};
    // An empty name or a failed look returns the defaults: IsFile false, size 0, and no device or
    // stamp.
    if (Name.isEmpty() || ::fstatat(Folder, Name.constData(), &Entry, AT_SYMLINK_NOFOLLOW) != 0)
        return Source;
    bool IsFolder = S_ISDIR(Entry.st_mode);
    struct stat Target = {};
    // A link is carried as a link, but one that leads to a folder is a folder.
    if (S_ISLNK(Entry.st_mode) && ::fstatat(Folder, Name.constData(), &Target, 0) == 0)
        IsFolder = S_ISDIR(Target.st_mode);
    Source.IsFile = !IsFolder;
    // Size, device and stamp come from the entry itself, so for a link they describe the link and
    // not its target.
    Source.Size = qint64(Entry.st_size);
    Source.Device = quint64(Entry.st_dev);
    Source.Stamp = TFileStamp::FromStat(Entry);
    return Source;
}

} // namespace

TTransportPlan::TTransportPlan(const QString &Destination, bool Move, qsizetype Files)
    : fDestination(Destination), fMove(Move), fDestinationDevice(NearestDevice(Destination))
{
    fTargets.reserve(Files); // grown a file at a time, it would be rebuilt over and over
    // Below 32 files each target is looked up on its own, which costs less than reading the whole
    // folder.
    constexpr qsizetype ListFrom = 32;
    if (Files < ListFrom)
        return;
    // When the destination cannot be read (it may not exist yet), fListed stays false and Taken
    // asks the disk for every target.
    if (auto Names = NamesIn(Destination)) {
        fExisting = std::move(*Names);
        fListed = true;
    }
}

TTransportPlan::TSource TTransportPlan::Inspect(const QString &Path)
{
    return InspectAt(AT_FDCWD, QFile::encodeName(Path));
}

TTransportPlan::TSource TTransportPlan::InspectIn(const QString &Folder, const QString &Name)
{
    // The descriptor is kept per folder string. Consecutive files of one folder reuse it; a
    // different folder replaces it.
    if (Folder != fSourceFolder) {
        fSourceFolder = Folder;
        fSourceFd.Reset(::open(QFile::encodeName(Folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    // When the folder cannot be opened, the whole path is looked up instead. This relies on Folder
    // ending in "/".
    if (!fSourceFd.IsValid() || Name.isEmpty())
        return Inspect(Folder + Name);
    return InspectAt(fSourceFd.Get(), QFile::encodeName(Name));
}

bool TTransportPlan::Taken(const QString &Target) const
{
    // Planned targets are checked first; they are not on disk yet.
    if (fTargets.contains(Target))
        return true;
    // mid strips the destination prefix, leaving the name as listed: "/dst/" + "a.jpg" gives
    // "a.jpg". A name absent from the listing counts as free without touching the disk. A listed
    // one is checked again on disk, since it may have gone meanwhile.
    if (fListed && !fExisting.contains(Target.mid(fDestination.size())))
        return false;
    return TSafeFileOps::Exists(Target);
}

bool TTransportPlan::NeedsRoom(const TSource &Source) const
{
    // Room is needed for any copy, when the destination's device is unknown, or when the source's
    // device differs. An unknown source device never equals a known one, so it needs room too.
    return !fMove || !fDestinationDevice || Source.Device != fDestinationDevice;
}

bool TTransportPlan::HasRoomFor(const TSource &Source) const
{
    if (!NeedsRoom(Source))
        return true;
    // Asked once, then kept until Refresh; mutable lets this const check cache it.
    if (!fFreeAsked) {
        fFree = TSafeFileOps::AvailableSpace(fDestination);
        fFreeAsked = true;
    }
    // Unknown free space never refuses. Example: free 1,000,000 and planned 300,000 leave 700,000;
    // a 690,000-byte file needs 695,000 and fits, while a 696,000-byte file needs 701,000 and does
    // not.
    return !fFree || *fFree - fPlannedBytes >= Source.Size + Margin;
}

void TTransportPlan::Plan(const TSource &Source, const QString &Target)
{
    fTargets.insert(Target);
    // Uses the same test as HasRoomFor, so a move within one device adds no bytes.
    if (NeedsRoom(Source))
        fPlannedBytes += Source.Size + Margin;
}

void TTransportPlan::Refresh()
{
    // Both are reset together: the bytes planned so far are now part of the free space asked for
    // next time.
    fPlannedBytes = 0;
    fFreeAsked = false;
}
