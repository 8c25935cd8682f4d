#pragma once

#include "fileops/TUndoer.h"
#include "fileops/ui/TFileCommandHooks.h"

#include <QObject>

class QWidget;
class TBrowsingController;
class TFileOps;

// Edit > Undo (Ctrl+Z) of the main window: shows the last undoable operations,
// reverses the whole last transaction with a progress window that can cancel it,
// sums up failures and refreshes the file list.
class TUndoController : public QObject
{
    Q_OBJECT

public:
    TUndoController(TFileOps &Ops, TBrowsingController &Browsing, QWidget *DialogParent);

    TFileCommandHooks &Hooks() { return fHooks; }

    void mniUndoClick();

private:
    bool Confirmed(const TUndoer &Undoer) const;
    TUndoer::TResult Reverse(const TUndoer &Undoer, int Sequence);

    TFileOps &fOps;
    TBrowsingController &fBrowsing;
    QWidget *fDialogParent;
    TFileCommandHooks fHooks;
};
