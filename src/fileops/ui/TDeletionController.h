#pragma once

#include "common/ui/TWaitCursor.h"
#include "fileops/TDeleteCommand.h"
#include "fileops/ui/TFileCommandHooks.h"
#include "platform/TTrash.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;
class TBrowsingController;
class TDeleteJob;
class TEmptyTrashJob;
class TFileOps;
class TfmProgress;

// The delete command (Del to the trash, Shift+Del for good) and Empty Recycle Bin
// of the main window: gathers the checked items of the file list, runs the
// deletion as a job with the busy cursor, refreshes the list and checks again what
// is left.
class TDeletionController : public QObject
{
    Q_OBJECT

public:
    TDeletionController(TFileOps &Ops, TBrowsingController &Browsing, QWidget *DialogParent);
    ~TDeletionController() override;

    TFileCommandHooks &Hooks() { return fHooks; }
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

private:
    QList<TDeleteCommand::TEntry> GatherEntries();
    void DeleteFinished();
    void TrashEmptied();
    void RefreshIfListShowsTrash();
    void ShowItem(const QString &Path);
    void SetBusyMark(bool Busy);
    void RefreshList(const TDeleteCommand::TOutcome &Outcome, bool Permanent);
    bool ListShowsTrash() const;

    TFileOps &fOps;
    TBrowsingController &fBrowsing;
    QWidget *fDialogParent;
    TFileCommandHooks fHooks;
    TTrash fTrash;
    std::optional<TWaitCursor> fBusyMark;
    TDeleteJob *fDelete = nullptr;
    TEmptyTrashJob *fEmpty = nullptr;
    QPointer<TfmProgress> fWaitBox;
};
