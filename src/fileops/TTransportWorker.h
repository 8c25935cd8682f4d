#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>

class TCancelFlag;
class TFileOps;
class TFile;
class TMessageService;

// Executes recorded operations of one command off the main thread, so that the
// window stays responsive during long copies. Move it to a worker thread and
// start Run() there; the main thread shows the progress it signals and accepts
// only Cancel (its command's TCancelFlag), which stops the batch before its next file.
class TTransportWorker : public QObject
{
    Q_OBJECT

public:
    // Indexes are records of Ops, executed in the given order. With StopOnFailure
    // the first failed operation ends the batch.
    TTransportWorker(TFileOps &Ops, const QList<int> &Indexes, bool Undo, bool StopOnFailure);

    // A batch handed over in several runs stops all of them at its first failure:
    // a run sets Stop when it fails and ends before any file once it is set.
    void SetStopFlag(std::atomic<bool> *Stop) { fStop = Stop; }
    // The Cancel of the command the batch belongs to; none means it runs to its end.
    void SetCancelFlag(const TCancelFlag *Cancel) { fCancel = Cancel; }
    // Asked, on the worker, whether to make a missing folder and warned of failures.
    void SetMessages(TMessageService *Messages) { fMessages = Messages; }

public slots:
    void Run();

signals:
    void FileStarted(int Index, const QString &Name);
    void FileProgress(int Percent);
    void FileFinished(int Index, bool Success);
    void Finished(bool Canceled, int Failures);

private:
    TFileOps &fOps;
    const QList<int> fIndexes;
    const bool fUndo;
    const bool fStopOnFailure;
    std::atomic<bool> *fStop = nullptr;
    const TCancelFlag *fCancel = nullptr;
    TMessageService *fMessages = nullptr;
};
