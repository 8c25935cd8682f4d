#pragma once

#include "fileops/TCancelFlag.h"

#include <QObject>

class QThread;

// One long file command (delete, empty the trash, ...) run on a worker thread of
// its own, so that the window stays responsive and its Cancel reachable. The
// job reports its end by Finished, delivered on the thread that owns the job;
// questions it asks on the way go through TMainThreadMessages, which shows them
// on the main thread while the worker waits. Cancel stops it before its next item.
class TFileJob : public QObject
{
    Q_OBJECT

public:
    explicit TFileJob(QObject *Parent = nullptr);
    // Waits for a job that is still running (it has been canceled by then).
    ~TFileJob() override;

    void Start();
    void Cancel() { fCancel.Request(); }
    bool Running() const { return fWorker != nullptr; }
    const TCancelFlag &CancelFlag() const { return fCancel; }

signals:
    void Finished();

protected:
    // The work itself, on the worker thread.
    virtual void Work() = 0;

private:
    void WorkerEnded();

    TCancelFlag fCancel;
    QThread *fWorker = nullptr;
};
