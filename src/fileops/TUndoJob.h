#pragma once

#include "fileops/TFileJob.h"
#include "fileops/TTransportWorker.h"

// Reversing one transaction as a job: the records go back on the worker, so a
// long copy back across volumes leaves the window responsive and its Cancel
// reachable between files. A missing folder is asked about through Asker. A
// record that could not go back makes the result a failure with the undo's
// error summary.
class TUndoJob : public TFileJob
{
    Q_OBJECT

public:
    TUndoJob(TFileOps &Ops, const QList<int> &Records, TJobAsker &Asker, QObject *Parent = nullptr);
    ~TUndoJob() override { StopWorker(); }

    int Files() const { return int(fRecords.size()); }
    // Once finished.
    bool Canceled() const { return fCanceled; }

protected:
    void Work() override;

private:
    TFileOps &fOps;
    const QList<int> fRecords;
    bool fCanceled = false;
};
