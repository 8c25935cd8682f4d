#pragma once

#include "preview/TPictureCache.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <mutex>

// Decodes the pictures the user is likely to look at next (the neighbours of the
// one shown) on a worker of their own, into a cache bounded by memory, so that a
// step onto one shows it at once. A new Prefetch replaces the decodes still
// waiting; the one under way ends. Main thread only, apart from its worker.
class TPicturePrefetcher : public QObject
{
    Q_OBJECT

public:
    explicit TPicturePrefetcher(QObject *Parent = nullptr);
    ~TPicturePrefetcher() override;

    // Decodes each of Paths for an area of Wanted, unless it is cached or on its way.
    void Prefetch(const QStringList &Paths, QSize Wanted);
    // The cached picture of Path for an area of Wanted, if there is a fitting one of the file as it is now.
    std::optional<TDecodedPicture> Take(const QString &Path, QSize Wanted) { return fCache.Find(Path, Wanted); }
    // Path is being decoded; Prefetched follows.
    bool IsPending(const QString &Path) const;
    void DropSmallerThan(QSize Wanted) { fCache.DropSmallerThan(Wanted); }
    // Forgets everything (another folder): pending decodes are dropped, their results too.
    void Clear();

    const TPictureCache &Cache() const { return fCache; }
    // How many decodes ran to their end; for the tests and benchmarks.
    int DecodesRun() const { return fDecodesRun; }

signals:
    // A decode of Path ended; a failed one carries its error and is not cached.
    void Prefetched(const QString &Path, const TDecodedPicture &Picture);

private:
    // Shared with the worker, under fLock.
    struct TWork
    {
        QStringList Queue;
        QString InFlight;
        QSize Wanted;
        quint64 Epoch = 0; // counts the clears, whose results are dropped
        bool Running = false;
    };

    void Work();
    void Arrived(quint64 Epoch, const QString &Path, QSize Wanted, const TDecodedPicture &Picture,
                 const std::optional<TFileStamp> &Stamp);

    TPictureCache fCache;
    mutable std::mutex fLock;
    TWork fWork;
    QThreadPool fPool;
    int fDecodesRun = 0;
};
