#include "fileops/TFileJob.h"

#include "fileops/THistoryLog.h"

#include <QThread>

TFileJob::TFileJob(QObject *Parent)
    : QObject(Parent)
{
}

TFileJob::~TFileJob()
{
    if (!fWorker)
        return;
    fCancel.Request();
    fWorker->wait();
    delete fWorker;
}

void TFileJob::Start()
{
    Q_ASSERT(!fWorker);
    fCancel.Reset();
    fWorker = QThread::create([this] { Work(); });
    fWorker->setObjectName(metaObject()->className());
    // Queued to this object's thread: the job's owner sees the end in its own thread.
    connect(fWorker, &QThread::finished, this, &TFileJob::WorkerEnded, Qt::QueuedConnection);
    fWorker->start();
}

void TFileJob::WorkerEnded()
{
    fWorker->wait();
    delete fWorker;
    fWorker = nullptr;
    FlushHistoryLog(); // whoever hears of the end finds every line of the job
    emit Finished();
}
