#pragma once

#include "fileops/TMessageBoxAsker.h"
#include "fileops/TUndoer.h"

#include <QObject>
#include <QPointer>

class QWidget;
class TBrowsingController;
class TFileOps;
class TShell;
class TJobTracker;
class TUndoJob;
class TfmProgress;

// Edit > Undo (Ctrl+Z) of the main window: shows the last undoable operations,
// reverses the whole last transaction as a job, with a progress window that can
// cancel it, then sums up failures and refreshes the file list.
class TUndoController : public QObject
{
    Q_OBJECT

public:
    TUndoController(TFileOps &Ops, TBrowsingController &Browsing, TJobTracker &Jobs, TShell &Shell,
                    QWidget *DialogParent);

    void mniUndoClick();
    bool Running() const { return fJob != nullptr; }
    void Cancel();

private:
    void Confirm(const TUndoer &Undoer, const QList<int> &Records);
    void Reverse(const QList<int> &Records);
    void Reversed();

    TFileOps &fOps;
    TBrowsingController &fBrowsing;
    TJobTracker &fJobs;
    TShell &fShell;
    QWidget *fDialogParent;
    TMessageBoxAsker fBoxes; // a source folder that is gone
    TUndoJob *fJob = nullptr;
    QPointer<TfmProgress> fProgress;
};
