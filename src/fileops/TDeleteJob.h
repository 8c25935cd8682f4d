#pragma once

#include "fileops/TDeleteCommand.h"
#include "fileops/TFileJob.h"

// Deleting the checked items, to the trash or for good, as a job: the walk runs
// on the worker, so a large folder deleted for good leaves the window
// responsive, and Cancel stops it between files. The view is called on the
// worker; the owner makes each call safe for that. The questions on the way go
// to Asker, and the walk waits for their answers.
class TDeleteJob : public TFileJob
{
    Q_OBJECT

public:
    TDeleteJob(TFileOps &Ops, int Sequence, bool Permanent, bool Confirm, const QList<TDeleteCommand::TEntry> &Entries,
               TDeleteCommand::TView &View, TJobAsker &Asker, QObject *Parent = nullptr);
    ~TDeleteJob() override { StopWorker(); }

    bool Permanent() const { return fPermanent; }
    // Once finished: what the walk did; Result() holds the error that ended it early, if any.
    const TDeleteCommand::TOutcome &Outcome() const { return fOutcome; }

protected:
    void Work() override;

private:
    TDeleteCommand fCommand;
    const QList<TDeleteCommand::TEntry> fEntries;
    const bool fPermanent;
    TDeleteCommand::TOutcome fOutcome;
};
