#pragma once

#include "common/ui/TWaitCursor.h"
#include "fileops/TDeleteCommand.h"
#include "fileops/TMessageBoxAsker.h"
#include "platform/TTrash.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;
class TBrowsingController;
class TDeleteJob;
class TEmptyTrashJob;
class TFileOps;
class TShell;
class TJobTracker;
class TfmProgress;

// The delete command (Del to the trash, Shift+Del for good) and Empty Recycle Bin
// of the main window: gathers the checked items of the file list, runs the
// deletion as a job with the busy cursor, refreshes the list and checks again what
// is left.
class TDeletionController : public QObject, private TDeleteCommand::TView
{
    Q_OBJECT

public:
    TDeletionController(TFileOps &Ops, TBrowsingController &Browsing, TJobTracker &Jobs, TShell &Shell,
                        QWidget *DialogParent);
    ~TDeletionController() override;

    // The trash that deletions, their undo and emptying use (the user's own unless
    // set); tests give one that sees only their own volumes.
    void UseTrash(const TTrash &Trash);

    void btnDeleteClick(bool Permanently);
    void mniEmptyRecycleBinClick();
    // A delete or an emptying of the trash is under way.
    bool Running() const { return fDelete || fEmpty; }
    // A delete is under way.
    bool Deleting() const { return fDelete; }
    // Stops a running delete before its next file.
    void Cancel();

signals:
    // A delete is over: the window gives the focus back.
    void DeleteEnded();

private:
    QList<TDeleteCommand::TEntry> GatherEntries();
    void DeleteFinished();
    void TrashEmptied();
    void RefreshIfListShowsTrash();
    void SelectItem(const QString &Path);
    // The walk's view, called on the job's worker: each call runs on the main thread.
    void ShowItem(const QString &Path) override;
    void SmartRefresh() override;
    void SetBusy(bool Busy) override;
    bool StopPlayback() override;
    void SetBusyMark(bool Busy);
    void RefreshList(const TDeleteCommand::TOutcome &Outcome, bool Permanent);
    bool ListShowsTrash() const;

    TFileOps &fOps;
    TBrowsingController &fBrowsing;
    TJobTracker &fJobs;
    TShell &fShell;
    QWidget *fDialogParent;
    TTrash fTrash;
    TMessageBoxAsker fBoxes; // the walk's questions
    std::optional<TWaitCursor> fBusyMark;
    TDeleteJob *fDelete = nullptr;
    TEmptyTrashJob *fEmpty = nullptr;
    QPointer<TfmProgress> fWaitBox;
};
