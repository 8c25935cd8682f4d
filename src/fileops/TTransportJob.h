#pragma once

#include "fileops/TConflictAsker.h"
#include "fileops/TFileJob.h"
#include "fileops/TTransportPlan.h"
#include "fileops/TTransportRequest.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <memory>

class TFileOps;

// One move or copy of files into a folder, as one transaction. The owner's
// thread plans file by file (name clashes, free space) in slices, so the window
// stays responsive; each slice of ready operations goes to the worker, which
// carries it out meanwhile. A name clash is put to the asker and planning goes
// on once Answer() brings the reply. A missing destination folder is asked about
// through FolderAsker by the worker, which waits for the answer. The first failed
// file or Cancel stops the command before its next file; what is done stays
// done and recorded.
class TTransportJob : public TFileJob
{
    Q_OBJECT

public:
    TTransportJob(TFileOps &Ops, TTransportRequest Request, TConflictAsker &Asker, TJobAsker &FolderAsker,
                  QObject *Parent = nullptr);
    ~TTransportJob() override;

    int Files() const { return int(fRequest.Files.size()); }

    // The reply to the question last put to the asker; planning resumes from the event loop.
    void Answer(const TConflictReply &Reply);

    // Once finished: the picked paths of the files that moved away, whether any
    // move was planned, and the files found gone before they went.
    const QSet<QString> &MovedSources() const { return fMoved; }
    bool MovedAny() const { return fMovedAny; }
    const QStringList &Vanished() const { return fVanished; }

protected:
    void Starting() override;
    void Work() override;

private:
    enum class TStep { Next, Wait, Asked, Stop };
    // A file whose clash waits for the user's answer.
    struct TPending
    {
        TTransportPlan::TSource Inspected;
        QString Target;
    };

    const TTransportRequest::TFile &Current() const { return fRequest.Files.at(fRemaining - 1); }
    void PlanNext();
    TStep PlanFile(const TTransportRequest::TFile &File);
    TStep PlanTarget(const TTransportPlan::TSource &Inspected, const QString &Target, bool Overwrite);
    TStep WaitForRuns();
    void Ask(const QString &Target, bool Again);
    void Resume(const TConflictReply &Reply);
    TStep Settle(const TConflictReply &Reply);
    void AfterStep(TStep Step);
    void Stop(const TResult &Why);
    void HandOver();
    void RunEnded();
    void Finish();
    bool NextRun(QList<int> &Run);
    void RunOne(const QList<int> &Run, int &Failures);

    TFileOps &fOps;
    const TTransportRequest fRequest;
    TConflictAsker &fAsker;
    std::unique_ptr<TTransportPlan> fPlan;
    TConflictOptions fOptions; // carried from one clash of the command to the next
    TPending fPending;
    qsizetype fRemaining = 0;  // files still to plan; the next is the last of them
    QList<int> fPlanned;       // records not yet handed to the worker
    int fRunsInFlight = 0;
    int fSequence = 0;
    bool fWaiting = false;     // a file waits for the runs in flight
    bool fAsking = false;
    bool fPlanQueued = false;
    bool fMaintainLog = false;
    QString fCheckedFolder;    // the last source folder found to differ from the destination
    TResult fStopped;          // why planning stopped early, if it did
    bool fMovedAny = false;
    QStringList fVanished;
    std::atomic<bool> fStop{false}; // a file failed: no run starts another file

    // Handed from the planning to the worker.
    QMutex fRunsLock;
    QWaitCondition fRunsReady;
    QList<QList<int>> fRuns;
    bool fClosed = false; // nothing more will be handed over

    // Written by the worker, read once finished.
    QSet<QString> fMoved;
};
