#pragma once

#include <QMutex>
#include <QReadWriteLock>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// The folder-size worker. It sums the tree of FileName while it is not held; holding
// it, or giving it a new folder, cancels a calculation in progress at its next entry.
// Every result carries the request it answers, so the panel can drop a late result
// that belongs to an older selection. Destroying the worker waits for it to stop.
class TBkgrdThread_FileInfo : public QThread
{
    Q_OBJECT

public:
    explicit TBkgrdThread_FileInfo(QObject *Parent = nullptr);
    ~TBkgrdThread_FileInfo() override;

    // The hold event: set means idle.
    void Hold();
    void Release();
    bool IsHeld() const { return fHeld.load(); }

    QString FileName() const;
    // Gives the worker a folder to measure (empty: nothing to do) and returns the id
    // of this request.
    quint64 SetFileName(const QString &Folder);

    void Stop();

signals:
    void SizeCalculating(quint64 Request);
    void SizeCalculated(quint64 Request, const QString &SizeText);
    void SizeCancelled(quint64 Request);

protected:
    void run() override;

private:
    void Measure(const QString &Folder, quint64 Request);
    void Wake();

    std::atomic<bool> fHeld{true};
    std::atomic<quint64> fRequest{0};
    mutable QReadWriteLock fSyncObj;
    QString fFileName;
    QMutex fWakeLock;
    QWaitCondition fWake;
};
