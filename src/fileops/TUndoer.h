#pragma once

#include <QList>
#include <QString>

class TFile;
class TFileOps;

// Undo without its window: finds the last transaction that can be undone, lists
// the most recent undoable records for the dialog, and names the records of that
// transaction in the order they were made (TUndoJob reverses them). A reversal never replaces
// anything; one that fails leaves its record undoable, so a later undo retries it.
class TUndoer
{
public:
    struct TRow
    {
        int Sequence = 0;
        QString Operation;
        QString Files;
    };

    struct TResult
    {
        bool Errors = false;
        bool Canceled = false;
    };

    static constexpr int ShownRecords = 14;
    static const char NothingToUndo[];
    static const char ErrorSummary[];

    explicit TUndoer(TFileOps &Ops);

    static bool IsUndoable(const TFile &File);
    // The last undoable records (at most ShownRecords), oldest first.
    QList<TRow> Rows() const;
    // The transaction an undo reverses; -1 when nothing can be undone.
    int LastTransaction() const;
    int RecordCount(int Sequence) const;
    // The undoable records of the transaction, in the order they were made.
    QList<int> Records(int Sequence) const;

    // The history line of an undo the user stopped.
    static void LogCanceled();

private:
    TFileOps &fOps;
};
