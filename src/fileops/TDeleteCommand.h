#pragma once

#include <QList>
#include <QString>
#include <QStringList>


class TCancelFlag;
class TFileOps;
class TMessageService;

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

    // What the walk needs of the window, asked on the walking thread; the window
    // makes each call safe for that.
    class TView
    {
    public:
        virtual ~TView() = default;
        // Selects the item in the list so that the preview shows it while the user is asked.
        virtual void ShowItem(const QString &Path) = 0;
        virtual void SmartRefresh() = 0;
        // The busy mark: set for the walk, dropped while a question shows.
        virtual void SetBusy(bool Busy) = 0;
        // Playback lets go of the files; false: leave them alone.
        virtual bool StopPlayback() = 0;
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

    // Messages asks the questions on the way, on the walking thread. Cancel, when
    // given, stops the walk before its next item and inside a folder that is
    // deleted for good.
    TDeleteCommand(TFileOps &Ops, int Sequence, bool Permanent, bool Confirm, TView &View, TMessageService &Messages,
                   const TCancelFlag *Cancel = nullptr);

    // The questions before the walk, asked by the window before the job starts:
    // false when nothing is selected or the folder warning was declined.
    static bool Confirmed(const QList<TEntry> &Entries);

    // Walks Entries once Confirmed() agreed.
    TOutcome Run(const QList<TEntry> &Entries);

    // The error summary, worded for whether a log is kept.
    static QString ErrorSummary(bool MaintainLog);

private:
    enum class TStep { Done, Keep, Stop };

    static QList<TEntry> SortedUnique(const QList<TEntry> &Entries);
    static bool StillThere(const TEntry &Entry);
    bool Canceled() const;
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
    const TCancelFlag *fCancel;
    TView &fView;
    TMessageService &fMessages;
    TOutcome fOutcome;
};
