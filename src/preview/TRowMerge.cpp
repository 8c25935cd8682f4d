#include "preview/TRowMerge.h"

#include <QSet>

#include <algorithm>

TRowMerge::TRowMerge(const TFileEntries &Rows, const TFolderChanges &Changes)
    : fRemoved(Rows.size(), 0)
{
    PlanRenames(Rows, Changes);
    PlanGone(Rows, Changes.Gone);
    PlanPresent(Rows, Changes.Present);
    // Present comes sorted from the reader off the UI thread; then so do the inserts.
    if (!std::is_sorted(fInserts.begin(), fInserts.end(), TFileNameOrder()))
        std::sort(fInserts.begin(), fInserts.end(), TFileNameOrder());
}

// Rows are sorted folders first, so a name is looked for among the folders and among the files.
int TRowMerge::Find(const TFileEntries &Rows, const QString &Name)
{
    for (const bool IsFolder : {true, false}) {
        TFileEntry Probe;
        Probe.Name = Name;
        Probe.IsFolder = IsFolder;
        const auto Found = std::lower_bound(Rows.begin(), Rows.end(), Probe, TFileNameOrder());
        if (Found != Rows.end() && Found->Name == Name && Found->IsFolder == IsFolder)
            return int(Found - Rows.begin());
    }
    return -1;
}

// As Find, for names that come in order: each search starts where the one before
// ended for that kind of row and widens its step, so a batch of k sorted names
// costs about k small searches instead of k searches of the whole list.
int TRowMerge::FindInOrder(const TFileEntries &Rows, const QString &Name, size_t (&Hints)[2])
{
    for (const bool IsFolder : {true, false}) {
        TFileEntry Probe;
        Probe.Name = Name;
        Probe.IsFolder = IsFolder;
        const TFileNameOrder Before;
        size_t &Hint = Hints[IsFolder ? 0 : 1];
        size_t Step = 1, Low = Hint, High = Hint;
        while (High < Rows.size() && Before(Rows[High], Probe)) {
            Low = High + 1;
            High += Step;
            Step *= 2;
        }
        const auto Found = std::lower_bound(Rows.begin() + qsizetype(std::min(Low, Rows.size())),
                                            Rows.begin() + qsizetype(std::min(High, Rows.size())), Probe, Before);
        Hint = size_t(Found - Rows.begin());
        if (Found != Rows.end() && Found->Name == Name && Found->IsFolder == IsFolder)
            return int(Hint);
    }
    return -1;
}

bool TRowMerge::SameOnDisk(const TFileEntry &A, const TFileEntry &B)
{
    return A.Size == B.Size && A.ModifiedSecs == B.ModifiedSecs && A.IsFolder == B.IsFolder && A.IsLink == B.IsLink;
}

void TRowMerge::Remove(const TFileEntries &Rows, int Row)
{
    if (fRemoved[size_t(Row)])
        return;
    fRemoved[size_t(Row)] = 1;
    ++fRemovedCount;
    fRemovesChecked = fRemovesChecked || Rows[size_t(Row)].Checked;
}

// A renamed row carries its mark, its selection and its place as current row to its new name.
void TRowMerge::PlanRenames(const TFileEntries &Rows, const TFolderChanges &Changes)
{
    for (auto It = Changes.Renamed.cbegin(); It != Changes.Renamed.cend(); ++It) {
        const int Row = Find(Rows, It.key());
        if (Row < 0)
            continue;
        Remove(Rows, Row);
        fRenamedFrom.insert(It.value(), Row);
    }
}

void TRowMerge::PlanGone(const TFileEntries &Rows, const QStringList &Gone)
{
    for (const QString &Name : Gone) {
        const int Row = Find(Rows, Name);
        if (Row < 0 || fRemoved[size_t(Row)])
            continue;
        Remove(Rows, Row);
        fResult.Removed.append(Name);
    }
}

void TRowMerge::PlanPresent(const TFileEntries &Rows, const TFileEntries &Present)
{
    size_t Hints[2] = {0, 0};
    const bool InOrder = std::is_sorted(Present.begin(), Present.end(), TFileNameOrder());
    for (const TFileEntry &Entry : Present) {
        const int Row = InOrder ? FindInOrder(Rows, Entry.Name, Hints) : Find(Rows, Entry.Name);
        const int From = fRenamedFrom.value(Entry.Name, -1);
        const bool Carried = From >= 0 && Rows[size_t(From)].Checked;
        if (Row >= 0 && !fRemoved[size_t(Row)] && Rows[size_t(Row)].IsFolder == Entry.IsFolder) {
            if (SameOnDisk(Rows[size_t(Row)], Entry) && !Carried && From < 0)
                continue;
            TFileEntry Updated = Entry;
            Updated.Checked = Rows[size_t(Row)].Checked || Carried;
            fUpdates.emplace_back(Row, std::move(Updated));
        } else {
            if (Row >= 0)
                Remove(Rows, Row); // a file became a folder or the other way round
            TFileEntry Added = Entry;
            Added.Checked = Carried;
            fInserts.push_back(std::move(Added));
        }
        fResult.Changed.append(Entry.Name);
    }
}

std::vector<int> TRowMerge::Apply(TFileEntries &Rows, std::vector<int> &ChangedRows)
{
    for (auto &[Row, Entry] : fUpdates)
        Rows[size_t(Row)] = std::move(Entry);
    if (!Reorders()) {
        for (const auto &Update : fUpdates)
            ChangedRows.push_back(Update.first);
        return {};
    }
    std::vector<int> NewRowOfOld(Rows.size(), -1);
    TFileEntries Merged;
    Merged.reserve(Rows.size() - size_t(fRemovedCount) + fInserts.size());
    size_t Old = 0, New = 0;
    const TFileNameOrder Before;
    while (Old < Rows.size() || New < fInserts.size()) {
        if (Old < Rows.size() && fRemoved[Old]) {
            ++Old;
        } else if (New == fInserts.size() || (Old < Rows.size() && !Before(fInserts[New], Rows[Old]))) {
            NewRowOfOld[Old] = int(Merged.size());
            Merged.push_back(std::move(Rows[Old++]));
        } else {
            Merged.push_back(std::move(fInserts[New++]));
        }
    }
    Rows = std::move(Merged);
    for (auto It = fRenamedFrom.cbegin(); It != fRenamedFrom.cend(); ++It)
        NewRowOfOld[size_t(It.value())] = Find(Rows, It.key());
    // New rows are drawn with the new layout; rows changed in place need telling.
    for (const auto &Update : fUpdates)
        ChangedRows.push_back(NewRowOfOld[size_t(Update.first)]);
    return NewRowOfOld;
}
