/*
 * Runs a TDeleteCommand on the job's worker, wired to the job's own question channel and cancel
 * flag.
 */
#include "fileops/TDeleteJob.h"

#include "platform/TSafeFileOps.h"

TDeleteJob::TDeleteJob(TFileOps &Ops, int Sequence, bool Permanent, bool Confirm,
                       const QList<TDeleteCommand::TEntry> &Entries, TDeleteCommand::TView &View, TJobAsker &Asker,
                       QObject *Parent)
    : TFileJob(Asker, Parent)
    , fCommand(Ops, Sequence, Permanent, Confirm, View, Messages(), &CancelFlag())
    , fEntries(Entries)
    , fPermanent(Permanent)
{
}

void TDeleteJob::Work()
{
    try {
        fOutcome = fCommand.Run(fEntries);
        return;
    } catch (const std::exception &Failure) {
        SetResult(TResult::Failure(QString::fromLocal8Bit(Failure.what())));
    }
    // What is still there stays checked.
    fOutcome = TDeleteCommand::TOutcome();
    // After an exception the walk's outcome is unknown, so every entry that still exists is
    // reported as remaining.
    fOutcome.Walked = true;
    for (const TDeleteCommand::TEntry &Entry : fEntries) {
        if (TSafeFileOps::Exists(Entry.Path))
            fOutcome.Remaining.append(Entry.Path);
    }
}
