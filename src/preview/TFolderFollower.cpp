/*
 * Keeps the shown file list in step with changes on disk. The watcher reports changed names,
 * renames, overflows and vanished folders, which gather in pending sets; a single-shot timer
 * batches them, and a one-thread pool reads the names back and hands the changes to the model on
 * the follower's thread. A generation number, bumped on each new folder, drops results of reads
 * started for an earlier folder. Work waits while the follower is held or the model is listing,
 * and the model's Populated signal starts it again; an overflow turns into a smart refresh of the
 * whole folder.
 */
#include "preview/TFolderFollower.h"

#include "platform/TFd.h"
#include "platform/TFolderWatcher.h"
#include "platform/TTrash.h"
#include "preview/TDirectoryLister.h"
#include "preview/TFileListModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The trash folder that Folder is, or lies in; empty when it is in none.
QString TrashRootOf(const QString &Folder)
{
    // Recognises three kinds of trash root: the home trash, a volume's ".Trash-<uid>" folder, and
    // "<uid>" inside a volume's ".Trash".
    const QString Home = QDir::cleanPath(TTrash::HomeTrashPath());
    const QString VolumeTrash = QStringLiteral(".Trash-%1").arg(::getuid());
    const QString Uid = QString::number(::getuid());
    // Walks up one level at a time. Example: for uid 1000, "/media/d/.Trash-1000/files" stops at
    // "/media/d/.Trash-1000"; the loop ends at "/", at an empty path, or when the parent no longer
    // gets shorter.
    for (QString Path = Folder; !Path.isEmpty() && Path != QLatin1String("/");) {
        const QFileInfo Info(Path);
        if (Path == Home || Info.fileName() == VolumeTrash
            || (Info.fileName() == Uid && QFileInfo(Info.path()).fileName() == QLatin1String(".Trash")))
            return Path;
        const QString Parent = Info.path();
        if (Parent == Path)
            break;
        Path = Parent;
    }
    return QString();
}

bool IsParentOf(const QString &Parent, const QString &Path)
{
    // A plain string test, so both paths must be in the same cleaned form.
    return QFileInfo(Path).path() == Parent;
}

} // namespace

TFolderFollower::TFolderFollower(TFileListModel &Model, std::unique_ptr<TFolderWatcher> Watcher, QObject *Parent)
    : QObject(Parent)
    , fModel(Model)
{
    // One thread keeps reads in order, and fReading allows only one at a time anyway.
    fPool.setMaxThreadCount(1);
    // Single-shot, so each batch is armed anew by Schedule.
    fBatchTimer.setSingleShot(true);
    connect(&fBatchTimer, &QTimer::timeout, this, &TFolderFollower::ReadPending);
    connect(&fModel, &TFileListModel::FolderChanged, this, &TFolderFollower::Follow);
    connect(&fModel, &TFileListModel::Populated, this, &TFolderFollower::Schedule);
    SetWatcher(std::move(Watcher));
}

TFolderFollower::~TFolderFollower()
{
    // Waits for a read in progress, which still uses this object.
    fPool.waitForDone();
}

void TFolderFollower::SetWatcher(std::unique_ptr<TFolderWatcher> Watcher)
{
    // The previous watcher is destroyed here, so its signals no longer reach this object before
    // the new one is connected.
    fWatcher = std::move(Watcher);
    Connect();
    if (!fModel.Folder().isEmpty())
        Follow(fModel.Folder());
}

void TFolderFollower::Connect()
{
    connect(fWatcher.get(), &TFolderWatcher::NamesChanged, this, &TFolderFollower::NamesChanged);
    connect(fWatcher.get(), &TFolderWatcher::Renamed, this, &TFolderFollower::Renamed);
    connect(fWatcher.get(), &TFolderWatcher::Overflowed, this, &TFolderFollower::Overflowed);
    connect(fWatcher.get(), &TFolderWatcher::FolderGone, this, &TFolderFollower::FolderGone);
}

void TFolderFollower::SetHeld(bool Held)
{
    fHeld = Held;
    if (!Held)
        Schedule();
}

void TFolderFollower::Follow(const QString &Folder)
{
    fFolder = Folder;
    // The new generation makes ReadDone drop results of reads started for the previous folder.
    ++fGeneration;
    fPending.clear();
    fPendingRenames.clear();
    fRelist = false;
    QString Why;
    // A failed watch leaves the list unfollowed and tells the user why through NotFollowed.
    fFollowing = fWatcher->Watch(FoldersToWatch(Folder), &Why);
    if (!fFollowing)
        emit NotFollowed(Folder, Why);
}

QStringList TFolderFollower::FoldersToWatch(const QString &Folder) const
{
    QStringList Folders = {Folder};
    const QString Trash = TrashRootOf(Folder);
    if (Trash.isEmpty())
        return Folders;
    for (const QString &Part : {QStringLiteral("/files"), QStringLiteral("/info")}) {
        const QString Path = Trash + Part;
        // The part is skipped when it is the shown folder itself or does not exist.
        if (Path != Folder && QFileInfo(Path).isDir())
            Folders.append(Path);
    }
    return Folders;
}

// The shown folder reports its own names; another folder followed with it (a
// trash's files/ and info/) stands for its own row when the shown folder holds it.
QStringList TFolderFollower::NamesInShownFolder(const QString &Folder, const QStringList &Names) const
{
    if (Folder == fFolder)
        return Names;
    // Example: with a trash root shown, a change inside its files folder marks the row "files",
    // whose entry may have changed.
    if (IsParentOf(fFolder, Folder))
        return {QFileInfo(Folder).fileName()};
    return {};
}

void TFolderFollower::NamesChanged(const QString &Folder, const QStringList &Names)
{
    for (const QString &Name : NamesInShownFolder(Folder, Names))
        fPending.insert(Name);
    Schedule();
}

void TFolderFollower::Renamed(const QString &Folder, const QString &From, const QString &To)
{
    if (Folder != fFolder) {
        // Outside the shown folder a rename only changes the row of that folder.
        NamesChanged(Folder, {From, To});
        return;
    }
    fPendingRenames.insert(From, To);
    Schedule();
}

void TFolderFollower::Overflowed(const QString &Folder)
{
    if (Folder != fFolder) {
        // Empty names still map to the watched folder's own row, when the shown folder holds it.
        NamesChanged(Folder, {});
        return;
    }
    fRelist = true;
    Schedule();
}

void TFolderFollower::FolderGone(const QString &Folder)
{
    // Only the shown folder's loss is reported; a watched subfolder that went is re-read as its
    // row, which ReadNames then finds gone.
    if (Folder == fFolder)
        emit ShownFolderGone(Folder);
    else
        NamesChanged(Folder, {});
}

void TFolderFollower::Schedule()
{
    // Does nothing while a batch is armed, a read is running, following is held or a listing is in
    // progress; each of those paths calls Schedule again later.
    if (fBatchTimer.isActive() || fReading || fHeld || fModel.IsPopulating())
        return;
    if (fPending.isEmpty() && fPendingRenames.isEmpty() && !fRelist)
        return;
    // Before the first merge Since counts as a full interval, so the timer waits GatherMs only;
    // later merges are spaced at least MergeIntervalMs apart.
    const qint64 Since = fSinceMerge.isValid() ? fSinceMerge.elapsed() : MergeIntervalMs;
    fBatchTimer.start(int(std::max<qint64>(GatherMs, MergeIntervalMs - Since)));
}

void TFolderFollower::ReadPending()
{
    if (fHeld || fModel.IsPopulating())
        return; // Populated or the release schedules again
    if (fRelist) {
        // A listing of the whole folder; the marks and selection stay with their names.
        fRelist = false;
        fPending.clear();
        fPendingRenames.clear();
        fSinceMerge.start();
        fModel.SmartRefresh();
        return;
    }
    if (fPending.isEmpty() && fPendingRenames.isEmpty())
        return;
    fReading = true;
    QStringList Names;
    // At most MaxNamesPerBatch names go per read; the rest stay pending for the Schedule in
    // ReadDone.
    for (auto It = fPending.begin(); It != fPending.end() && Names.size() < MaxNamesPerBatch;) {
        Names.append(*It);
        It = fPending.erase(It);
    }
    const QHash<QString, QString> Renames = std::exchange(fPendingRenames, {});
    // The worker gets copies of the folder, names, renames and generation, so later changes to the
    // members do not affect the read.
    fPool.start([this, Folder = fFolder, Names, Renames, Generation = fGeneration] {
        TFolderChanges Changes = ReadNames(Folder, Names, Renames);
        // Queued, so the merge runs on this object's thread and not in the pool.
        QMetaObject::invokeMethod(
            this, [this, Generation, Changes = std::move(Changes)] { ReadDone(Generation, Changes); },
            Qt::QueuedConnection);
    });
}

void TFolderFollower::ReadDone(quint64 Generation, const TFolderChanges &Changes)
{
    fReading = false;
    // A listing that started meanwhile reads these names itself.
    if (Generation == fGeneration && !fModel.IsPopulating()) {
        fSinceMerge.start();
        const TMergeResult Result = fModel.MergeChanges(Changes);
        if (Result.Any())
            emit Merged(Result);
    }
    // Picks up names that were left over or arrived during the read.
    Schedule();
}

TFolderChanges TFolderFollower::ReadNames(const QString &Folder, const QStringList &Names,
                                          const QHash<QString, QString> &Renames)
{
    TFolderChanges Changes;
    // The folder is opened once and each name is read relative to it; if it cannot be opened every
    // read fails, so the names are reported gone.
    const TFd Dir(::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const auto Read = [&Dir](const QString &Name, TFileEntry &Row) {
        return Dir.IsValid() && TDirectoryLister::ReadEntry(Dir.Get(), QFile::encodeName(Name).constData(), -1, Row);
    };
    QSet<QString> Seen;
    for (auto It = Renames.cbegin(); It != Renames.cend(); ++It) {
        TFileEntry Old, New;
        // A pair counts as a rename only when the old name no longer exists and the new one does.
        if (Read(It.key(), Old) || !Read(It.value(), New))
            continue; // not a plain rename any more: both names are read as they are
        Changes.Renamed.insert(It.key(), It.value());
        Changes.Present.push_back(std::move(New));
        // Both names of a plain rename are marked as seen so the loops below skip them.
        Seen << It.key() << It.value();
    }
    const auto ReadOne = [&](const QString &Name) {
        if (Seen.contains(Name))
            return;
        Seen.insert(Name);
        TFileEntry Row;
        if (Read(Name, Row))
            Changes.Present.push_back(std::move(Row));
        else if (!Name.contains(QChar::ReplacementCharacter))
            Changes.Gone.append(Name); // a name that is no valid text cannot be read back: it stays
    };
    for (const QString &Name : Names)
        ReadOne(Name);
    // Names of renames that were not plain are read on their own here.
    for (auto It = Renames.cbegin(); It != Renames.cend(); ++It) {
        ReadOne(It.key());
        ReadOne(It.value());
    }
    // The present entries are put into the list's order before they reach the model's merge.
    std::sort(Changes.Present.begin(), Changes.Present.end(), TFileNameOrder());
    return Changes;
}
