/*
 * Lists a folder with readdir and fstatat on a pool of one thread, so listings run one after
 * another. Sorted batches go through a sink that queues them to the owner's thread as RowsListed.
 * Each Start raises the previous listing's own cancel flag and bumps the generation, so old work
 * stops at its next entry. Receivers tell stale signals apart by their generation. The destructor
 * cancels and waits for the pool.
 */
#include "preview/TDirectoryLister.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The first batch of an incremental listing comes after at most this long, so rows show quickly;
// later batches follow every IncrementalBatchMs.
constexpr int FirstBatchMs = 40;
constexpr int IncrementalBatchMs = 250;

// Reads one directory entry; false when it vanished meanwhile.
bool ReadListedEntry(int DirFd, const dirent *Entry, TFileEntry &Row)
{
    // DT_UNKNOWN means the file system did not say, so ReadEntry must ask with fstatat whether the
    // entry is a link.
    return TDirectoryLister::ReadEntry(DirFd, Entry->d_name, Entry->d_type == DT_UNKNOWN ? -1 : Entry->d_type == DT_LNK,
                                       Row);
}

bool IsDotOrDotDot(const char *Name)
{
    return Name[0] == '.' && (Name[1] == 0 || (Name[1] == '.' && Name[2] == 0));
}

void SendSorted(TFileEntries &Rows, const TDirectoryLister::TBatchSink &Sink)
{
    std::sort(Rows.begin(), Rows.end(), TFileNameOrder());
    Sink(std::move(Rows));
    Rows = TFileEntries();
}

} // namespace

TDirectoryLister::TDirectoryLister(QObject *Parent)
    : QObject(Parent)
{
    // With one thread, a new listing waits until the cancelled one notices its flag and returns.
    fPool.setMaxThreadCount(1);
}

TDirectoryLister::~TDirectoryLister()
{
    Cancel();
    fPool.waitForDone();
}

void TDirectoryLister::Cancel()
{
    if (fCancelled)
        fCancelled->store(true);
    fCancelled.reset();
}

quint64 TDirectoryLister::Start(const QString &Folder, bool Incremental)
{
    Cancel();
    // Each listing gets a fresh flag, and the task holds its own copy, so the reset in Cancel does
    // not free the flag the task is reading.
    fCancelled = std::make_shared<std::atomic<bool>>(false);
    const quint64 Generation = ++fGeneration;
    auto Cancelled = fCancelled;
    fPool.start([this, Folder, Incremental, Generation, Cancelled] {
        const auto Sink = [this, Generation](TFileEntries &&Batch) {
            QMetaObject::invokeMethod(
                this, [this, Generation, Rows = std::move(Batch)] { emit RowsListed(Generation, Rows); },
                Qt::QueuedConnection);
        };
        const QString Error = ListFolder(Folder, *Cancelled, Incremental ? IncrementalBatchMs : 0, Sink);
        // A cancelled listing sends no Finished; batches queued before the flag was set may still
        // arrive, and their generation marks them as old.
        if (!Cancelled->load()) {
            QMetaObject::invokeMethod(
                this, [this, Generation, Error] { emit Finished(Generation, Error); },
                Qt::QueuedConnection);
        }
    });
    return Generation;
}

bool TDirectoryLister::ReadEntry(int DirFd, const char *Name, int IsLink, TFileEntry &Row)
{
    struct stat Info {};
    Row.IsLink = IsLink > 0;
    // The listing did not say, so the entry is examined without following it to learn whether it
    // is a link.
    if (IsLink < 0) {
        if (::fstatat(DirFd, Name, &Info, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        Row.IsLink = S_ISLNK(Info.st_mode);
    }
    // Links show what they point to; a dangling link shows as itself.
    if (::fstatat(DirFd, Name, &Info, 0) != 0 && ::fstatat(DirFd, Name, &Info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    Row.Name = QFile::decodeName(Name);
    Row.IsFolder = S_ISDIR(Info.st_mode);
    // Folders get size 0 here; the listing does not measure their contents.
    Row.Size = Row.IsFolder ? 0 : static_cast<qint64>(Info.st_size);
    Row.ModifiedSecs = static_cast<qint64>(Info.st_mtim.tv_sec);
    return true;
}

QString TDirectoryLister::ListFolder(const QString &Folder, const std::atomic<bool> &Cancelled,
                                     int BatchMs, const TBatchSink &Sink)
{
    DIR *Dir = ::opendir(QFile::encodeName(Folder).constData());
    if (!Dir)
        return QString::fromLocal8Bit(std::strerror(errno));
    const int DirFd = ::dirfd(Dir);
    TFileEntries Rows;
    QElapsedTimer SinceBatch;
    SinceBatch.start();
    // With BatchMs 250, the first batch waits min(250, 40) = 40 ms and later ones 250 ms; 0 or
    // less turns batching off.
    int NextBatchMs = BatchMs > 0 ? std::min(BatchMs, FirstBatchMs) : 0;
    QString Error;
    while (!Cancelled.load(std::memory_order_relaxed)) {
        // readdir returns null both at the end and on error, and only a cleared errno tells the
        // two apart.
        errno = 0;
        const dirent *Entry = ::readdir(Dir);
        if (!Entry) {
            if (errno != 0)
                Error = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        TFileEntry Row;
        // An entry that vanished between readdir and stat is skipped rather than shown.
        if (IsDotOrDotDot(Entry->d_name) || !ReadListedEntry(DirFd, Entry, Row))
            continue;
        Rows.push_back(std::move(Row));
        if (NextBatchMs > 0 && SinceBatch.elapsed() >= NextBatchMs) {
            // Each batch is sorted on its own; rows are not merged with earlier batches here.
            SendSorted(Rows, Sink);
            SinceBatch.restart();
            NextBatchMs = BatchMs;
        }
    }
    ::closedir(Dir);
    // A one-batch listing always delivers its batch, so a folder that became empty
    // replaces the old rows.
    if (!Cancelled.load() && (!Rows.empty() || BatchMs <= 0))
        SendSorted(Rows, Sink);
    // A read error is returned even after rows were sent; an opendir failure returns before any
    // batch.
    return Error;
}
