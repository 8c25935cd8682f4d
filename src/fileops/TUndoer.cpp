/*
 * Finds what an undo can reverse by scanning the recorded operations of TFileOps. A record is
 * undoable when it is done and was no permanent deletion. Rows serves the dialog, LastTransaction
 * picks the transaction, and Records lists its indexes for TUndoJob.
 */
#include "fileops/TUndoer.h"

#include "fileops/TFileOps.h"
#include "fileops/THistoryLog.h"

namespace {

QString OperationLabel(TOpType Type)
{
    static const char *const Labels[] = {"Copy", "Move", "Rename", "Delete"};
    // The labels follow the order of the TOpType values.
    return QString::fromLatin1(Labels[Type]);
}

} // namespace

const char TUndoer::NothingToUndo[] = "Nothing to undo";
const char TUndoer::ErrorSummary[] =
    "Error(s) occurred during the attempt to undo the last operation. Please review the history box at top "
    "right. If you double-click on a line in question, you may see an error message pertaining to the issue. "
    "(Usually, the cause of the error is that you emptied the recycle bin (preventing a file restoration), or "
    "deleted a file after it was copied to the wrong folder (which prevents Tidymoor from moving it back.) "
    "Note that if you can resolve the reported issues, you can perform this 'undo' again to complete the "
    "process, provided that you abstain from performing other file transports, renames or deletions until you "
    "are finished. (If you do not see entries in the history box, you can fix that by enabling the \"Maintain "
    "a log of file operations\" option in the Preferences dialog.)";

TUndoer::TUndoer(TFileOps &Ops) : fOps(Ops) {}

bool TUndoer::IsUndoable(const TFile &File)
{
    // A permanent deletion has nothing to restore, so it never counts as undoable.
    return File.DoneUndone() == douDone && !File.PermDelete();
}

QList<TUndoer::TRow> TUndoer::Rows() const
{
    QList<TRow> Rows;
    // Walks from the newest record and stops once ShownRecords undoable ones are found. Prepending
    // turns that newest-first walk into an oldest-first list.
    for (int I = fOps.Count() - 1; I >= 0 && Rows.size() < ShownRecords; --I) {
        const TFile &File = fOps.Item(I);
        if (!IsUndoable(File))
            continue;
        QString Files = File.SourcePath();
        if (File.HasDestination())
            Files += QStringLiteral(" to ") + File.DestPath();
        Rows.prepend({File.Sequence(), OperationLabel(File.OpType()), Files});
    }
    return Rows;
}

int TUndoer::LastTransaction() const
{
    // The newest undoable record decides the transaction.
    for (int I = fOps.Count() - 1; I >= 0; --I) {
        if (IsUndoable(fOps.Item(I)))
            return fOps.Item(I).Sequence();
    }
    return -1;
}

int TUndoer::RecordCount(int Sequence) const
{
    // Rescans every record, just as Records does.
    return int(Records(Sequence).size());
}

QList<int> TUndoer::Records(int Sequence) const
{
    QList<int> Indexes;
    // Ascending indexes give the records in the order they were made.
    for (int I = 0; I < fOps.Count(); ++I) {
        if (IsUndoable(fOps.Item(I)) && fOps.Item(I).Sequence() == Sequence)
            Indexes.append(I);
    }
    return Indexes;
}

void TUndoer::LogCanceled()
{
    AddToHistoryLog(QStringLiteral("Undo operation canceled by user."), QStringLiteral("CANCEL"), true, false);
}
