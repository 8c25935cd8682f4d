#include "fileops/TUndoJob.h"

TUndoJob::TUndoJob(TFileOps &Ops, const QList<int> &Records, QObject *Parent)
    : TFileJob(Parent)
    , fTransport(Ops, Records, true, false)
{
    fTransport.SetCancelFlag(&CancelFlag());
    connect(&fTransport, &TTransportWorker::Finished, this, [this](bool Canceled, int Failures) {
        fCanceled = Canceled;
        fFailures = Failures;
    }, Qt::DirectConnection);
}

void TUndoJob::Work()
{
    fTransport.Run();
}
