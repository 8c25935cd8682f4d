#pragma once

#include "fileops/TFileJob.h"
#include "fileops/TTransportWorker.h"

// Reversing one transaction as a job: the records go back on the worker, so a
// long copy back across volumes leaves the window responsive and its Cancel
// reachable between files. Connect to Transport()'s signals for the progress.
class TUndoJob : public TFileJob
{
    Q_OBJECT

public:
    TUndoJob(TFileOps &Ops, const QList<int> &Records, QObject *Parent = nullptr);

    TTransportWorker &Transport() { return fTransport; }
    // Once finished.
    bool Errors() const { return fFailures > 0; }
    bool Canceled() const { return fCanceled; }

protected:
    void Work() override;

private:
    TTransportWorker fTransport;
    int fFailures = 0;
    bool fCanceled = false;
};
