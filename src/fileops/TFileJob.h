#pragma once

#include "common/TResult.h"
#include "fileops/TCancelFlag.h"
#include "fileops/TJobMessages.h"

#include <QMutex>
#include <QObject>

#include <atomic>

class QThread;
class TJobAsker;
class TTransportWorker;

// One long file command (move, copy, delete, undo, empty the trash) run on a
// worker thread of its own, so that the window stays responsive and its Cancel
// reachable. The job reports its end by Finished, delivered on the thread that
// owns the job, and its progress file by file by signals queued to that thread.
// Cancel stops it before its next item. A job that needs the user's answer puts
// the question to its asker and its worker waits for the answer, never the
// owner's thread.
// The latest news of a job that goes file by file, for a window that shows it.
struct TFileNews
{
    QString File; // the file in hand
    int Percent = 0; // of that file
    int Done = 0; // files finished, with or without success
};

class TFileJob : public QObject
{
    Q_OBJECT

public:
    // A job that never asks the user.
    explicit TFileJob(QObject *Parent = nullptr);
    // A job whose worker asks the user through Asker.
    explicit TFileJob(TJobAsker &Asker, QObject *Parent = nullptr);
    // Waits for a job that is still running (it has been canceled by then).
    ~TFileJob() override;

    void Start();
    // Also ends a question that waits for its answer as if its box were closed.
    void Cancel();
    // The answer to question Serial that the job put to its asker; the worker goes on with it.
    void AnswerQuestion(quint64 Serial, TMessageService::Button Chosen) { fMessages.Answer(Serial, Chosen); }
    bool Running() const { return fWorker != nullptr; }
    const TCancelFlag &CancelFlag() const { return fCancel; }

    // Once finished: Ok, or what went wrong in words for the user.
    const TResult &Result() const { return fResult; }
    int Error() const { return fResult.Error(); }
    const QString &ErrorString() const { return fResult.ErrorString(); }

signals:
    void Finished();
    // Jobs that go file by file report each file; Percent is the share of the file done.
    void FileStarted(const QString &Name);
    void FileProgress(int Percent);
    void FileFinished(bool Success);
    // The same news gathered: at most one waits for the owner's thread at a time,
    // so thousands of small files cost a progress window one update per turn of
    // its event loop rather than two events per file.
    void NewsChanged(const TFileNews &News);

protected:
    // On the owner's thread as the job starts, before the worker does.
    virtual void Starting() {}
    // The work itself, on the worker thread.
    virtual void Work() = 0;
    // For the worker: each box is asked of the asker while the worker waits.
    TMessageService &Messages() { return fMessages; }
    // Cancels a running worker and waits for it. Every job whose worker uses the
    // job's own members calls it first in its destructor: by the time this base
    // destructor runs, those members are gone.
    void StopWorker();
    // Before Work returns.
    void SetResult(const TResult &Result) { fResult = Result; }
    // Passes Worker's news of each file on as this job's own (Worker runs on the job's thread).
    void ReportFilesOf(TTransportWorker &Worker);

private:
    void WorkerEnded();
    // On the worker: Change updates the news, and one delivery is queued unless one waits.
    template <typename TChange> void Note(TChange Change);
    void DeliverNews();

    TCancelFlag fCancel;
    TJobMessages fMessages;
    QThread *fWorker = nullptr;
    TResult fResult;
    QMutex fNewsLock;
    TFileNews fNews;
    std::atomic<bool> fNewsQueued{false};
};
