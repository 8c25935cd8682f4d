/*
 * Reverses one transaction's records by running a transport worker directly inside the job's Work,
 * in undo mode and without stopping at the first failure, so every record is tried. The job's
 * cancel flag and message service are handed to the worker, and its Finished signal sets the job's
 * outcome.
 */
#include "fileops/TUndoJob.h"

#include "fileops/TUndoer.h"

TUndoJob::TUndoJob(TFileOps &Ops, const QList<int> &Records, TJobAsker &Asker, QObject *Parent)
    : TFileJob(Asker, Parent)
    , fOps(Ops)
    , fRecords(Records)
{
}

void TUndoJob::Work()
{
    TTransportWorker Transport(fOps, fRecords, true, false);
    Transport.SetCancelFlag(&CancelFlag());
    Transport.SetMessages(&Messages());
    ReportFilesOf(Transport);
    // DirectConnection runs this inside Run on the job's thread, so fCanceled and the result are
    // set before Work returns.
    connect(&Transport, &TTransportWorker::Finished, this, [this](bool Canceled, int Failures) {
        fCanceled = Canceled;
        if (Failures > 0)
            SetResult(TResult::Failure(QString::fromLatin1(TUndoer::ErrorSummary)));
    }, Qt::DirectConnection);
    Transport.Run();
}
