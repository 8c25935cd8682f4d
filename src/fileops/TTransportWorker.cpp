/*
 * Runs recorded file operations in the given order on whatever thread calls Run, and reports each
 * file's start, copy progress and result through signals. Before each file it checks the command's
 * cancel flag and a stop flag shared with other runs. A failure sets that shared flag and, with
 * StopOnFailure, ends this run too.
 */
#include "fileops/TTransportWorker.h"

#include "fileops/TCancelFlag.h"
#include "fileops/TFileOps.h"

#include <cmath>

namespace {

int Percent(qint64 Done, qint64 Total)
{
    // A total of zero, such as an empty file, reports 100; 50 of 200 bytes gives 25.
    return Total > 0 ? int(std::lround(100.0 * double(Done) / double(Total))) : 100;
}

} // namespace

TTransportWorker::TTransportWorker(TFileOps &Ops, const QList<int> &Indexes, bool Undo, bool StopOnFailure)
    : fOps(Ops), fIndexes(Indexes), fUndo(Undo), fStopOnFailure(StopOnFailure)
{
}

void TTransportWorker::Run()
{
    TCopyControl Copy;
    // One copy control serves every file of the run.
    Copy.Progress = [this](qint64 Done, qint64 Total) { emit FileProgress(Percent(Done, Total)); };
    int Failures = 0;
    bool Canceled = false;
    for (const int Index : fIndexes) {
        // Both flags are checked only between files, so a file under way finishes first.
        if (fCancel && fCancel->IsRequested()) {
            Canceled = true;
            break;
        }
        // A stop caused by another run's failure ends this run without counting as a cancel.
        if (fStop && fStop->load())
            break;
        TFile &Record = fOps.Item(Index); // one look into the shared list a file
        emit FileStarted(Index, Record.SourceFName());
        const bool Success = fOps.ExecuteOp(Record, fUndo, Copy, fMessages);
        emit FileFinished(Index, Success);
        if (Success)
            continue;
        ++Failures;
        // Set even without StopOnFailure, so the other runs of the batch still stop.
        if (fStop)
            fStop->store(true);
        if (fStopOnFailure)
            break;
    }
    emit Finished(Canceled, Failures);
}
