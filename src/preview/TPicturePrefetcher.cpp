/*
 * Runs one worker at a time on a single-thread pool and shares TWork with it under fLock. Prefetch
 * fills the queue and starts Work when no worker is running. Work decodes the paths one by one
 * with the lock released and posts each result to Arrived on the object's thread. Arrived drops
 * the results of a cleared epoch and otherwise caches and announces them.
 */
#include "preview/TPicturePrefetcher.h"

#include "preview/TPictureLoader.h"

TPicturePrefetcher::TPicturePrefetcher(QObject *Parent)
    : QObject(Parent)
{
    qRegisterMetaType<TDecodedPicture>();
    // One worker: the picture the user asks for decodes on the loader's own and comes first.
    fPool.setMaxThreadCount(1);
}

TPicturePrefetcher::~TPicturePrefetcher()
{
    Clear();
    fPool.waitForDone();
}

void TPicturePrefetcher::Prefetch(const QStringList &Paths, QSize Wanted)
{
    const std::lock_guard<std::mutex> Guard(fLock);
    fWork.Queue.clear();
    fWork.Wanted = Wanted;
    for (const QString &Path : Paths) {
        // Contains matches by path alone, so a cached picture of any size keeps its path out of
        // the queue.
        if (!fCache.Contains(Path) && Path != fWork.InFlight && !fWork.Queue.contains(Path))
            fWork.Queue.append(Path);
    }
    if (fWork.Queue.isEmpty() || fWork.Running)
        return;
    // Running is set under the lock, and Work clears it under the same lock once the queue is
    // empty, so a second worker is never started while one runs, and a path queued after a worker
    // has left its loop starts a new one.
    fWork.Running = true;
    // The destructor waits for the pool, so the worker never outlives this object.
    fPool.start([this] { Work(); });
}

bool TPicturePrefetcher::IsPending(const QString &Path) const
{
    const std::lock_guard<std::mutex> Guard(fLock);
    return Path == fWork.InFlight || fWork.Queue.contains(Path);
}

void TPicturePrefetcher::Clear()
{
    const std::lock_guard<std::mutex> Guard(fLock);
    fWork.Queue.clear();
    ++fWork.Epoch;
    fCache.Clear();
}

void TPicturePrefetcher::Work()
{
    std::unique_lock<std::mutex> Guard(fLock);
    while (!fWork.Queue.isEmpty()) {
        // Wanted and Epoch are copied for each path, so a later Prefetch or Clear does not change
        // a decode already under way.
        const QString Path = fWork.InFlight = fWork.Queue.takeFirst();
        const QSize Wanted = fWork.Wanted;
        const quint64 Epoch = fWork.Epoch;
        Guard.unlock();
        // The stamp is taken before the decode, so a file changed during the decode leaves a stale
        // stamp and Find drops the picture.
        const std::optional<TFileStamp> Stamp = TPictureCache::StampOf(Path);
        const TDecodedPicture Picture = TPictureLoader::Decode(Path, Wanted);
        QMetaObject::invokeMethod(
            this, [=] { Arrived(Epoch, Path, Wanted, Picture, Stamp); }, Qt::QueuedConnection);
        Guard.lock();
    }
    fWork.Running = false;
}

void TPicturePrefetcher::Arrived(quint64 Epoch, const QString &Path, QSize Wanted, const TDecodedPicture &Picture,
                                 const std::optional<TFileStamp> &Stamp)
{
    ++fDecodesRun;
    {
        const std::lock_guard<std::mutex> Guard(fLock);
        // InFlight may already name the next path, so it is cleared only when it names the path of
        // this result.
        if (fWork.InFlight == Path)
            fWork.InFlight.clear();
        if (Epoch != fWork.Epoch)
            return; // cleared since: another folder
    }
    // Put refuses a failed decode, whose image is null, but Prefetched is still emitted for it.
    fCache.Put(Path, Wanted, Picture, Stamp);
    emit Prefetched(Path, Picture);
}
