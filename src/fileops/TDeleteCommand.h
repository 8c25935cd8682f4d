#pragma once

#include "common/TShellHooks.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TFileOps;

// The delete command without its window: asks the questions, walks the checked
// items from the last to the first, deletes each into the trash or for good as a
// record of one transaction, and tells what is left for the list to check again.
// Nothing here follows a link: a link to a folder is deleted as a link.
class TDeleteCommand
{
public:
    struct TEntry
    {
        QString Path;
        bool IsDir = false; // as the list shows it; only a real folder counts
    };

    struct THooks : TShellHooks
    {
        // Selects the item in the list so that the preview shows it while the user is asked.
        std::function<void(const QString &Path)> ShowItem = [](const QString &) {};
        std::function<void()> SmartRefresh = [] {};
        // The busy mark: set for the walk, dropped while a question shows.
        std::function<void(bool Busy)> SetBusy = [](bool) {};
    };

    struct TOutcome
    {
        QStringList Remaining; // skipped, failed and unvisited entries, to be checked again
        bool Walked = false;   // false: nothing selected, or the folder question was canceled
        bool Errors = false;
        bool RemovedElsewhere = false;
        bool YesToAll = false;
    };

    static const char NothingSelected[];
    static const char FolderWarning[];
    static const char RemovedElsewhereText[];

    TDeleteCommand(TFileOps &Ops, int Sequence, bool Permanent, bool Confirm);

    THooks &Hooks() { return fHooks; }
    TOutcome Run(const QList<TEntry> &Entries);

    // The error summary, worded for whether a log is kept.
    static QString ErrorSummary(bool MaintainLog);

private:
    enum class TStep { Done, Keep, Stop };

    static QList<TEntry> SortedUnique(const QList<TEntry> &Entries);
    static bool StillThere(const TEntry &Entry);
    void Walk(QList<TEntry> &Entries);
    TStep DeleteEntry(const TEntry &Entry);
    TStep ConfirmPermanent(const TEntry &Entry);
    TStep DeletePermanently(const TEntry &Entry);
    TStep Recycle(const TEntry &Entry);
    TStep OfferPermanentDeletion(const TEntry &Entry);
    bool Execute(const TEntry &Entry, bool Permanent);
    int AskIdle(const QString &Text, int Buttons, int Default);

    TFileOps &fOps;
    const int fSequence;
    const bool fPermanent;
    const bool fConfirm;
    THooks fHooks;
    TOutcome fOutcome;
};
