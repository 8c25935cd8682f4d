#pragma once

#include "common/ui/TWaitCursor.h"
#include "fileops/TDeleteCommand.h"
#include "fileops/ui/TFileCommandHooks.h"
#include "platform/TTrash.h"

#include <QObject>

#include <optional>

class QWidget;
class TBrowsingController;
class TFileOps;

// The delete command (Del to the trash, Shift+Del for good) and Empty Recycle Bin
// of the main window: gathers the checked items of the file list, runs the
// deletion with the busy cursor, refreshes the list and checks again what is left.
class TDeletionController : public QObject
{
    Q_OBJECT

public:
    TDeletionController(TFileOps &Ops, TBrowsingController &Browsing, QWidget *DialogParent);

    TFileCommandHooks &Hooks() { return fHooks; }
    // The trash that deletions, their undo and emptying use (the user's own unless
    // set); tests give one that sees only their own volumes.
    void UseTrash(const TTrash &Trash);

    void btnDeleteClick(bool Permanently);
    void mniEmptyRecycleBinClick();

private:
    QList<TDeleteCommand::TEntry> GatherEntries();
    TDeleteCommand::TOutcome RunCommand(TDeleteCommand &Command, const QList<TDeleteCommand::TEntry> &Entries);
    void ShowItem(const QString &Path);
    void SetBusyMark(bool Busy);
    void RefreshList(const TDeleteCommand::TOutcome &Outcome, bool Permanent);
    QString EmptyTrash();
    bool ListShowsTrash() const;

    TFileOps &fOps;
    TBrowsingController &fBrowsing;
    QWidget *fDialogParent;
    TFileCommandHooks fHooks;
    TTrash fTrash;
    std::optional<TWaitCursor> fBusyMark;
};
