#pragma once

#include "preview/TFileEntry.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

// Reads a folder off the UI thread. In incremental mode the rows arrive in sorted
// batches while the folder is still being read, so the first rows show at once;
// otherwise they arrive in one batch at the end. Starting a new listing drops the
// old one: its batches never arrive.
class TDirectoryLister : public QObject
{
    Q_OBJECT

public:
    using TBatchSink = std::function<void(TFileEntries &&Batch)>;

    explicit TDirectoryLister(QObject *Parent = nullptr);
    ~TDirectoryLister() override;

    // Returns the generation that the signals of this listing carry.
    quint64 Start(const QString &Folder, bool Incremental);
    void Cancel();

    // Reads Folder on the calling thread; Sink receives sorted batches (one every
    // BatchMs, the first one sooner) when BatchMs is above 0, or one batch at the
    // end. Returns an error text, empty on success.
    static QString ListFolder(const QString &Folder, const std::atomic<bool> &Cancelled,
                              int BatchMs, const TBatchSink &Sink);

    // Reads the entry Name of the open folder DirFd; IsLink is 1 or 0 when the
    // folder listing told already, -1 when not. False when there is no such entry.
    static bool ReadEntry(int DirFd, const char *Name, int IsLink, TFileEntry &Row);

signals:
    void RowsListed(quint64 Generation, const TFileEntries &Rows);
    void Finished(quint64 Generation, const QString &Error);

private:
    QThreadPool fPool;
    quint64 fGeneration = 0;
    std::shared_ptr<std::atomic<bool>> fCancelled;
};
