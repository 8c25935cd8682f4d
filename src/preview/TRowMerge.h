#pragma once

#include "preview/TFolderChanges.h"

#include <vector>

// Merges the changes of some names into sorted rows without sorting them again:
// the plan is made first, so that a model can announce the change before the rows
// move. Unchanged entries are no change at all, so a change seen twice (the
// program's own command, then the watcher) does nothing the second time.
class TRowMerge
{
public:
    TRowMerge(const TFileEntries &Rows, const TFolderChanges &Changes);

    // Rows come or go: the model must announce a new layout.
    bool Reorders() const { return !fInserts.empty() || fRemovedCount > 0; }
    bool RemovesCheckedRows() const { return fRemovesChecked; }
    const TMergeResult &Result() const { return fResult; }

    // Applies the plan; when it reorders, returns the new row of each old row (-1 for
    // a row that went, a renamed row's new one for a renamed row). ChangedRows
    // receives the rows changed in place, numbered as after the merge.
    std::vector<int> Apply(TFileEntries &Rows, std::vector<int> &ChangedRows);

private:
    void PlanRenames(const TFileEntries &Rows, const TFolderChanges &Changes);
    void PlanGone(const TFileEntries &Rows, const QStringList &Gone);
    void PlanPresent(const TFileEntries &Rows, const TFileEntries &Present);
    void Remove(const TFileEntries &Rows, int Row);
    static int Find(const TFileEntries &Rows, const QString &Name);
    static int FindInOrder(const TFileEntries &Rows, const QString &Name, size_t (&Hints)[2]);
    static bool SameOnDisk(const TFileEntry &A, const TFileEntry &B);

    std::vector<char> fRemoved;
    int fRemovedCount = 0;
    bool fRemovesChecked = false;
    std::vector<std::pair<int, TFileEntry>> fUpdates; // old row, new entry
    TFileEntries fInserts;                            // sorted
    QHash<QString, int> fRenamedFrom;                 // new name -> old row
    TMergeResult fResult;
};
