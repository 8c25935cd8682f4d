#include "fileops/TFileJob.h"

#include "fileops/THistoryLog.h"
#include "fileops/TTransportWorker.h"

#include <QThread>

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// File work yields to the window: where both want the processor, the window's
// thread runs first, so a long job never makes it stall. Raising a thread's own
// nice value needs no rights.
void YieldToTheWindow()
{
    constexpr int Lower = 5;
    const id_t Thread = static_cast<id_t>(::gettid());
    errno = 0;
    const int Now = ::getpriority(PRIO_PROCESS, Thread);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, Thread, Now + Lower);
}

} // namespace

TFileJob::TFileJob(QObject *Parent)
    : QObject(Parent), fMessages(*this, nullptr)
{
}

TFileJob::TFileJob(TJobAsker &Asker, QObject *Parent)
    : QObject(Parent), fMessages(*this, &Asker)
{
}

TFileJob::~TFileJob()
{
    StopWorker();
}

void TFileJob::StopWorker()
{
    if (!fWorker)
        return;
    fCancel.Request();
    fMessages.Close(); // no answer can come any more
    fWorker->wait();
    delete fWorker;
    fWorker = nullptr;
}

void TFileJob::Start()
{
    Q_ASSERT(!fWorker);
    fCancel.Reset();
    fResult = TResult::Success();
    fNews = TFileNews();
    Starting();
    fWorker = QThread::create([this] {
        YieldToTheWindow();
        Work();
    });
    fWorker->setObjectName(metaObject()->className());
    // Queued to this object's thread: the job's owner sees the end in its own thread.
    connect(fWorker, &QThread::finished, this, &TFileJob::WorkerEnded, Qt::QueuedConnection);
    fWorker->start();
}

void TFileJob::Cancel()
{
    fCancel.Request();
    fMessages.Dismiss();
}

void TFileJob::ReportFilesOf(TTransportWorker &Worker)
{
    // Emitted on the worker; the owner's connections queue them to its thread.
    connect(&Worker, &TTransportWorker::FileStarted, this, [this](int, const QString &Name) {
        emit FileStarted(Name);
        Note([&Name](TFileNews &News) {
            News.File = Name;
            News.Percent = 0;
        });
    }, Qt::DirectConnection);
    connect(&Worker, &TTransportWorker::FileProgress, this, [this](int Percent) {
        emit FileProgress(Percent);
        Note([Percent](TFileNews &News) { News.Percent = Percent; });
    }, Qt::DirectConnection);
    connect(&Worker, &TTransportWorker::FileFinished, this, [this](int, bool Success) {
        emit FileFinished(Success);
        Note([](TFileNews &News) { ++News.Done; });
    }, Qt::DirectConnection);
}

template <typename TChange> void TFileJob::Note(TChange Change)
{
    {
        QMutexLocker Locked(&fNewsLock);
        Change(fNews);
    }
    if (!fNewsQueued.exchange(true))
        QMetaObject::invokeMethod(this, &TFileJob::DeliverNews, Qt::QueuedConnection);
}

void TFileJob::DeliverNews()
{
    fNewsQueued = false;
    TFileNews News;
    {
        QMutexLocker Locked(&fNewsLock);
        News = fNews;
    }
    emit NewsChanged(News);
}

void TFileJob::WorkerEnded()
{
    fWorker->wait();
    delete fWorker;
    fWorker = nullptr;
    FlushHistoryLog(); // whoever hears of the end finds every line of the job
    if (fNewsQueued)
        DeliverNews(); // and the last news
    emit Finished();
}
