/*
 * Runs a folder-size worker driven by shared state. The owner sets a folder and gets a request id,
 * and the loop measures that folder whenever the worker is not held. Otherwise the loop sleeps on
 * a wait condition until Release or Stop wakes it, or PollMs passes. A new folder is therefore
 * noticed at the next poll. Results and cancellations are emitted from the worker thread with the
 * request id they answer.
 */
#include "preview/TBkgrdThread_FileInfo.h"

#include "preview/FileSize.h"
#include "preview/TFolderSizeWalk.h"

namespace {
constexpr unsigned long PollMs = 200;
}

TBkgrdThread_FileInfo::TBkgrdThread_FileInfo(QObject *Parent)
    : QThread(Parent)
{
}

TBkgrdThread_FileInfo::~TBkgrdThread_FileInfo()
{
    Stop();
}

void TBkgrdThread_FileInfo::Stop()
{
    // Interruption is set before Wake, so a sleeping loop sees the flag at once rather than after
    // PollMs; wait then blocks until run returns.
    requestInterruption();
    Wake();
    wait();
}

void TBkgrdThread_FileInfo::Hold()
{
    fHeld.store(true);
}

void TBkgrdThread_FileInfo::Release()
{
    fHeld.store(false);
    Wake();
}

QString TBkgrdThread_FileInfo::FileName() const
{
    QReadLocker Lock(&fSyncObj);
    return fFileName;
}

// The name is kept as given: folder names may begin or end with blanks.
quint64 TBkgrdThread_FileInfo::SetFileName(const QString &Folder)
{
    QWriteLocker Lock(&fSyncObj);
    fFileName = Folder;
    return ++fRequest;
}

void TBkgrdThread_FileInfo::Wake()
{
    QMutexLocker Lock(&fWakeLock);
    fWake.wakeAll();
}

void TBkgrdThread_FileInfo::run()
{
    while (!isInterruptionRequested()) {
        quint64 Request = 0;
        QString Folder;
        {
            QReadLocker Lock(&fSyncObj);
            Request = fRequest.load();
            Folder = fFileName;
        }
        if (!fHeld.load() && !Folder.isEmpty()) {
            Measure(Folder, Request);
            continue;
        }
        // The flag is checked again under the lock that Wake takes, so a Stop between the loop
        // test and the wait cannot be missed.
        QMutexLocker Lock(&fWakeLock);
        if (!isInterruptionRequested())
            fWake.wait(&fWakeLock, PollMs);
    }
}

void TBkgrdThread_FileInfo::Measure(const QString &Folder, quint64 Request)
{
    emit SizeCalculating(Request);
    // The walk stops as soon as this turns true: on Stop, on Hold, or when SetFileName has issued
    // a newer request.
    const TFolderSize Size = TFolderSizeWalk::Run(Folder, [this, Request] {
        return isInterruptionRequested() || fHeld.load(std::memory_order_relaxed)
               || fRequest.load(std::memory_order_relaxed) != Request;
    });
    if (Size.Status == TFolderSize::fsCancelled) {
        // The folder stays: a held worker measures it again once released.
        emit SizeCancelled(Request);
        return;
    }
    {
        // Measured once: the folder is not measured again until it is selected again.
        QWriteLocker Lock(&fSyncObj);
        // The folder is cleared only if no newer request came during the walk, so a folder set
        // meanwhile is still measured.
        if (fRequest.load() == Request)
            fFileName.clear();
    }
    emit SizeCalculated(Request, Size.Status == TFolderSize::fsUnknown ? QStringLiteral("Unknown")
                                                                       : HumanReadableFileSize(QString(), Size.Bytes));
}
