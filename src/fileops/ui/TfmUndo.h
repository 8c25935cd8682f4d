#pragma once

#include "fileops/TUndoer.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// Shows the most recent undoable operations before the last transaction is
// undone. Enter and Escape both cancel; only Undo (a click or Alt+U) undoes.
class TfmUndo : public QDialog
{
    Q_OBJECT

public:
    explicit TfmUndo(QWidget *Parent = nullptr);

    void SetRows(const QList<TUndoer::TRow> &Rows);

    QPlainTextEdit *memUndo = nullptr;
    QTreeWidget *lvUndo = nullptr;
    QPushButton *btnUndo = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void BuildList();
    void BuildButtons();
    void FitToText();
};
