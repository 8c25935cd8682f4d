/*
 * Watches folders through one inotify descriptor and turns its events into TFolderWatcher signals.
 * Watch() checks each folder's file system and maps each watch descriptor to its folder in
 * fFolders. The socket notifier runs ReadEvents() on the owner's thread whenever the descriptor is
 * readable. ReadEvents() collects one wake-up's events in a TEvents, pairing the two halves of a
 * move by their cookie, and Deliver() then emits them.
 */
#include "platform/TInotifyWatcher.h"

#include "platform/TMountTable.h"

#include <QFile>
#include <QSet>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

constexpr uint32_t EntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE
                                 | IN_ATTRIB;
constexpr uint32_t SelfEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;
// Reads stop after this many bytes per wake-up, so a flood never holds the UI thread.
constexpr size_t MaxBytesPerWakeUp = 64 * 1024;

bool IsRemoteMagic(unsigned long Magic)
{
    // A statfs type in this list means changes made on the server are not reported here.
    static const unsigned long Remote[] = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x01021997, // 9P
        0x73757245, // Coda
        0x5346414F, // AFS
        0x564C,     // NCP
    };
    for (const unsigned long Known : Remote) {
        if (Magic == Known)
            return true;
    }
    return false;
}

// FUSE carries local file systems as well as remote ones; only the remote kinds are refused.
bool IsRemoteFuse(const QString &Folder, dev_t Device)
{
    static const QStringList Remote = {QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.rclone"),
                                       QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("fuse.s3fs"),
                                       QStringLiteral("fuse.curlftpfs"), QStringLiteral("fuse.davfs")};
    // The table is read afresh on each call; the entry with the folder's mount point and Device
    // decides, and no such entry counts as local.
    const TMountTable Mounts = TMountTable::FromSystem();
    const QString Top = Mounts.TopDirOf(Folder, Device);
    for (const TMountTable::TMount &Mount : Mounts.Mounts()) {
        if (Mount.MountPoint == Top && Mount.Device == Device)
            return Remote.contains(Mount.FsType);
    }
    return false;
}

} // namespace

// MovedFrom holds the first halves of moves, by cookie, until an IN_MOVED_TO with the same cookie
// comes.
struct TInotifyWatcher::TEvents
{
    QHash<QString, QSet<QString>> Names; // folder -> names
    QHash<uint32_t, QPair<QString, QString>> MovedFrom; // cookie -> folder, name
    QList<std::tuple<QString, QString, QString>> Renames;
    QSet<QString> Overflowed;
    QSet<QString> Gone;
};

TInotifyWatcher::TInotifyWatcher(QObject *Parent)
    : TFolderWatcher(Parent)
    , fFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (!fFd.IsValid())
        return;
    fNotifier = new QSocketNotifier(fFd.Get(), QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, &TInotifyWatcher::ReadEvents);
}

TInotifyWatcher::~TInotifyWatcher() = default;

bool TInotifyWatcher::NotifiesChanges(const QString &Folder)
{
    const QByteArray Native = QFile::encodeName(Folder);
    struct statfs Fs {};
    struct stat Info {};
    if (::statfs(Native.constData(), &Fs) != 0 || ::stat(Native.constData(), &Info) != 0)
        return true; // the watch itself will tell
    if (IsRemoteMagic(static_cast<unsigned long>(Fs.f_type)))
        return false;
    // Other types pass; for the type compared here, the mount's listed type decides through
    // IsRemoteFuse.
    return static_cast<unsigned long>(Fs.f_type) != 0x65735546 || !IsRemoteFuse(Folder, Info.st_dev);
}

// Earlier watches are dropped first, and a folder that fails clears those added before it, so
// fFolders never holds only part of the list.
bool TInotifyWatcher::Watch(const QStringList &Folders, QString *Why)
{
    Clear();
    const auto Refuse = [this, Why](const QString &Text) {
        Clear();
        if (Why)
            *Why = Text;
        return false;
    };
    if (!fFd.IsValid())
        return Refuse(QString::fromLocal8Bit(std::strerror(errno)));
    for (const QString &Folder : Folders) {
        if (!NotifiesChanges(Folder))
            return Refuse(QStringLiteral("its file system does not report changes"));
        const int Wd = ::inotify_add_watch(fFd.Get(), QFile::encodeName(Folder).constData(),
                                           EntryEvents | SelfEvents | IN_ONLYDIR | IN_EXCL_UNLINK);
        if (Wd < 0) {
            return Refuse(errno == ENOSPC ? QStringLiteral("the system's limit of watched folders is reached")
                                          : QString::fromLocal8Bit(std::strerror(errno)));
        }
        fFolders.insert(Wd, Folder);
    }
    return true;
}

// Each removal makes the kernel queue IN_IGNORED; with fFolders emptied, ReadEvents() finds no
// folder for it and skips it.
void TInotifyWatcher::Clear()
{
    for (auto It = fFolders.cbegin(); It != fFolders.cend(); ++It)
        ::inotify_rm_watch(fFd.Get(), It.key());
    fFolders.clear();
}

void TInotifyWatcher::ReadEvents()
{
    alignas(inotify_event) char Buffer[16384];
    TEvents Events;
    size_t Total = 0;
    // The descriptor is non-blocking, so a read with nothing left ends the loop; bytes left past
    // the limit keep it readable, and the notifier fires again.
    while (Total < MaxBytesPerWakeUp) {
        const ssize_t Got = ::read(fFd.Get(), Buffer, sizeof Buffer);
        if (Got <= 0)
            break;
        Total += size_t(Got);
        for (ssize_t At = 0; At < Got;) {
            const auto *Event = reinterpret_cast<const inotify_event *>(Buffer + At);
            // Each record is the header plus len bytes of padded name; At advances first, so every
            // continue below still moves on.
            At += ssize_t(sizeof(inotify_event) + Event->len);
            // An overflow carries no watch and events may be lost anywhere, so every folder is
            // marked.
            if (Event->mask & IN_Q_OVERFLOW) {
                for (const QString &Folder : std::as_const(fFolders))
                    Events.Overflowed.insert(Folder);
                continue;
            }
            const QString Folder = fFolders.value(Event->wd);
            if (Folder.isEmpty())
                continue; // a watch dropped meanwhile
            if (Event->mask & (SelfEvents | IN_IGNORED)) {
                if (Event->mask & SelfEvents)
                    Events.Gone.insert(Folder);
                // IN_IGNORED means the kernel dropped the watch, so its descriptor is forgotten.
                if (Event->mask & IN_IGNORED)
                    fFolders.remove(Event->wd);
                continue;
            }
            const QString Name = QFile::decodeName(Event->name);
            if (Event->mask & IN_MOVED_FROM) {
                Events.MovedFrom.insert(Event->cookie, {Folder, Name});
                continue;
            }
            const auto From = Events.MovedFrom.constFind(Event->cookie);
            // Only a move within one folder, with both halves seen in one wake-up, becomes a
            // rename: a to b in F gives Renamed(F, "a", "b"). Any other IN_MOVED_TO falls through
            // as a change of the new name.
            if (Event->mask & IN_MOVED_TO && From != Events.MovedFrom.constEnd() && From->first == Folder) {
                Events.Renames.append({Folder, From->second, Name});
                Events.MovedFrom.erase(From);
                continue;
            }
            // A set, so a name touched several times in one wake-up is reported once.
            Events.Names[Folder].insert(Name);
        }
    }
    Deliver(Events);
}

// A move out of the folder, or one whose other half came in a later read, is a plain change of both names.
void TInotifyWatcher::Deliver(TEvents &Events)
{
    // Unpaired first halves (moves out of the folder, or moves split across reads) count as
    // changed names.
    for (const auto &[Folder, Name] : std::as_const(Events.MovedFrom))
        Events.Names[Folder].insert(Name);
    for (auto It = Events.Names.cbegin(); It != Events.Names.cend(); ++It)
        emit NamesChanged(It.key(), QStringList(It->cbegin(), It->cend()));
    for (const auto &[Folder, From, To] : std::as_const(Events.Renames))
        emit Renamed(Folder, From, To);
    for (const QString &Folder : std::as_const(Events.Overflowed))
        emit Overflowed(Folder);
    for (const QString &Folder : std::as_const(Events.Gone))
        emit FolderGone(Folder);
}
