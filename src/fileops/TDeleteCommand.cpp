/*
 * Runs a delete command over the checked items. Confirmed puts the questions before the job. Run
 * sorts the entries, drops duplicates and lets Walk go from the last to the first, handing each
 * entry to DeleteEntry. DeleteEntry sends the entry to the trash through Recycle, or for a
 * permanent delete through ConfirmPermanent and DeletePermanently, and each step answers Done,
 * Keep or Stop. Every deletion goes through Execute as a record in fOps under the command's
 * sequence number, and fOutcome gathers the flags of the walk.
 */
#include "fileops/TDeleteCommand.h"

#include "common/TMessageService.h"
#include "fileops/TCancelFlag.h"
#include "fileops/TFileOps.h"
#include "fileops/THistoryLog.h"
#include "fileops/TListedItem.h"
#include "fileops/TRecycler.h"
#include "platform/TSafeFileOps.h"

#include <algorithm>

const char TDeleteCommand::NothingSelected[] = "You have not selected any files or folders (use the checkboxes).";
const char TDeleteCommand::FolderWarning[] =
    "You have selected at least one folder to delete. If you have turned off deletion to the Recycle Bin, "
    "deleting a folder here will cause ALL files within that folder and ALL its subfolders to be deleted "
    "without recourse. Do you want to proceed? ";
const char TDeleteCommand::RemovedElsewhereText[] =
    "One or more files were removed from this folder outside of Tidymoor's control. We must (necessarily) "
    "perform a full refresh of the file list.";

TDeleteCommand::TDeleteCommand(TFileOps &Ops, int Sequence, bool Permanent, bool Confirm, TView &View,
                               TMessageService &Messages, const TCancelFlag *Cancel)
    : fOps(Ops)
    , fSequence(Sequence)
    , fPermanent(Permanent)
    , fConfirm(Confirm)
    , fCancel(Cancel)
    , fView(View)
    , fMessages(Messages)
{
}

QString TDeleteCommand::ErrorSummary(bool MaintainLog)
{
    if (MaintainLog)
        return QStringLiteral("Error(s) occurred during the delete operation. Please review the history box at "
                              "top right. You can double-click on the line in question to see the error "
                              "message reported by the system.");
    return QStringLiteral("Error(s) occurred during the delete operation. Turning on the \"Maintain a log of "
                          "file operations\" option in the Preferences dialog would allow us to be more "
                          "specific in the future.");
}

bool TDeleteCommand::Confirmed(const QList<TEntry> &Entries)
{
    const QList<TEntry> List = SortedUnique(Entries);
    if (List.isEmpty()) {
        TMessageService::Instance().Inform(QString::fromLatin1(NothingSelected));
        return false;
    }
    // Only real folders count, so a selection of files and folder links goes through without the
    // warning. Cancel is the default button, and any answer but Ok declines.
    const bool AnyFolder = std::any_of(List.cbegin(), List.cend(), [](const TEntry &E) { return E.IsDir; });
    return !AnyFolder
           || TMessageService::Instance().Ask(QString::fromLatin1(FolderWarning),
                                              TMessageService::Ok | TMessageService::Cancel, TMessageService::Cancel)
                  == TMessageService::Ok;
}

TDeleteCommand::TOutcome TDeleteCommand::Run(const QList<TEntry> &Entries)
{
    fOutcome = TOutcome();
    QList<TEntry> List = SortedUnique(Entries);
    if (List.isEmpty())
        return fOutcome;
    fOutcome.Walked = true;
    fView.SetBusy(true);
    Walk(List);
    fView.SetBusy(false);
    // Walk removes each entry it deletes or finds gone, so what is left here is every skipped,
    // failed or unvisited entry.
    for (const TEntry &Entry : List)
        fOutcome.Remaining.append(Entry.Path);
    return fOutcome;
}

QList<TDeleteCommand::TEntry> TDeleteCommand::SortedUnique(const QList<TEntry> &Entries)
{
    QList<TEntry> List;
    for (const TEntry &Entry : Entries) {
        // A link to a folder is a file here, so that it is removed as a link.
        TEntry Tagged{Entry.Path, Entry.IsDir && TListedItem::IsRealFolder(Entry.Path)};
        List.append(Tagged);
    }
    // A path sorts before any longer path it begins, as "/a" < "/a/b", so a folder comes before
    // its contents. std::unique then drops the duplicates that sorting has made neighbours.
    std::sort(List.begin(), List.end(), [](const TEntry &A, const TEntry &B) { return A.Path < B.Path; });
    List.erase(std::unique(List.begin(), List.end(), [](const TEntry &A, const TEntry &B) { return A.Path == B.Path; }),
               List.end());
    return List;
}

bool TDeleteCommand::Canceled() const
{
    return fCancel && fCancel->IsRequested();
}

bool TDeleteCommand::StillThere(const TEntry &Entry)
{
    return TListedItem::StillThere(Entry.Path, Entry.IsDir);
}

void TDeleteCommand::Walk(QList<TEntry> &Entries)
{
    // Going backwards deletes a folder's contents before the folder itself. removeAt(I) only
    // shifts entries already visited, so the next index still points at an unvisited one.
    for (qsizetype I = Entries.size() - 1; I >= 0; --I) {
        if (Canceled())
            break;
        // An entry that is gone before its turn leaves the list, so it is not reported as
        // remaining, and RemovedElsewhere is set.
        if (!StillThere(Entries.at(I))) {
            fOutcome.RemovedElsewhere = true;
            Entries.removeAt(I);
            continue;
        }
        const TStep Step = DeleteEntry(Entries.at(I));
        // Keep leaves the entry listed and goes on to the previous one. Stop leaves it and every
        // unvisited entry listed.
        if (Step == TStep::Done)
            Entries.removeAt(I);
        else if (Step == TStep::Stop)
            break;
    }
    if (Canceled())
        AddToHistoryLog(QStringLiteral("Delete operation canceled by user before completion."),
                        QStringLiteral("CANCEL"), true, false);
}

TDeleteCommand::TStep TDeleteCommand::DeleteEntry(const TEntry &Entry)
{
    if (!fPermanent)
        return Recycle(Entry);
    // With confirmation on, each permanent delete is asked about until Yes to all. A Done from the
    // question only means go ahead.
    if (fConfirm && !fOutcome.YesToAll) {
        const TStep Answer = ConfirmPermanent(Entry);
        if (Answer != TStep::Done)
            return Answer;
    }
    return DeletePermanently(Entry);
}

int TDeleteCommand::AskIdle(const QString &Text, int Buttons, int Default)
{
    // The busy mark is dropped while the question waits for the user and set again afterwards,
    // whatever the answer.
    fView.SetBusy(false);
    const int Answer = fMessages.Ask(Text, TMessageService::Buttons(Buttons), TMessageService::Button(Default));
    fView.SetBusy(true);
    return Answer;
}

TDeleteCommand::TStep TDeleteCommand::ConfirmPermanent(const TEntry &Entry)
{
    fView.ShowItem(Entry.Path);
    const QString Text = QStringLiteral("Delete ") + Entry.Path + QStringLiteral("? ")
                         + QStringLiteral("This is PERMANENT - there is no way to undo this!");
    switch (AskIdle(Text, TMessageService::Yes | TMessageService::No | TMessageService::Cancel
                              | TMessageService::YesToAll,
                    TMessageService::No)) {
    case TMessageService::Yes:
        return TStep::Done;
    case TMessageService::YesToAll:
        // Kept in the outcome, so later entries skip the question and DeletePermanently skips its
        // refresh after each item.
        fOutcome.YesToAll = true;
        return TStep::Done;
    case TMessageService::No:
        return TStep::Keep;
    default:
        return TStep::Stop;
    }
}

TDeleteCommand::TStep TDeleteCommand::DeletePermanently(const TEntry &Entry)
{
    // Playback refusing to let go counts as an error, the same as a failed deletion, and either
    // one stops the whole walk.
    if (!fView.StopPlayback() || !Execute(Entry, true)) {
        fOutcome.Errors = true;
        return TStep::Stop;
    }
    if (!fOutcome.YesToAll)
        fView.SmartRefresh();
    return TStep::Done;
}

TDeleteCommand::TStep TDeleteCommand::Recycle(const TEntry &Entry)
{
    if (Execute(Entry, false))
        return TStep::Done;
    return OfferPermanentDeletion(Entry);
}

TDeleteCommand::TStep TDeleteCommand::OfferPermanentDeletion(const TEntry &Entry)
{
    // Deleting for good is never a silent fallback: the user has to choose it.
    if (!fOps.Recycler() || !fOps.Recycler()->LastRecycleImpossible()) {
        // Only a recycler that reports the trash cannot take the item leads to the question. A
        // missing recycler or any other failure is an error that stops the walk.
        fOutcome.Errors = true;
        return TStep::Stop;
    }
    const QString Text = QStringLiteral("The trash cannot take ") + Entry.Path
                         + QStringLiteral(". Delete it permanently instead? ")
                         + QStringLiteral("This is PERMANENT - there is no way to undo this!");
    switch (AskIdle(Text, TMessageService::Yes | TMessageService::No | TMessageService::Cancel,
                    TMessageService::No)) {
    case TMessageService::Yes:
        return DeletePermanently(Entry);
    case TMessageService::No:
        return TStep::Keep;
    default:
        return TStep::Stop;
    }
}

bool TDeleteCommand::Execute(const TEntry &Entry, bool Permanent)
{
    // Each deletion becomes its own record in fOps under the command's sequence number and is then
    // carried out forward by its index.
    const int Index = fOps.AddOp(TOpRequest::Deletion(Entry.Path, Entry.IsDir, Permanent, fSequence));
    TCopyControl Control;
    // The abort check reads the cancel flag, so a cancel can also stop a deletion already in
    // progress.
    Control.Abort = [this] { return Canceled(); };
    return fOps.ExecuteOp(Index, false, Control, &fMessages);
}
