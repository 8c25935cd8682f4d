#include "fileops/ui/TfmUndo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char *const Explanation[] = {
    "Clicking Undo below will attempt a reversal of the last operation (move, copy, rename, delete). Each "
    "distinct operation you perform",
    "affects one or more files, which is why you may see multiple files given the same transaction code (left "
    "column, below). Clicking",
    "Undo will undo all the changes to the files in the last transaction in this list. (Only the last 14 files "
    "changed are shown here",
    "for brevity.)",
    "",
    "Note that we cannot restore files or folders that were permanently deleted (i.e., not to the Recycle Bin), "
    "nor files that you",
    "purposely overwrote via the Conflict Resolution Dialog, nor can we undo operations performed in earlier "
    "Tidymoor sessions.",
    "",
    "See the history box at top right (if enabled) to see all prior operations and undo operations. (Only the "
    "last 500 lines are",
    "kept.) You may double-click on a line to see the system's error message associated with a given failure.",
};

} // namespace

TfmUndo::TfmUndo(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmUndo"));
    setWindowTitle(QStringLiteral("Tidymoor - Undo"));
    setFixedSize(734, 486);
    memUndo = new QPlainTextEdit(this);
    memUndo->setObjectName(QStringLiteral("memUndo"));
    memUndo->setReadOnly(true);
    memUndo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList Lines;
    for (const char *Line : Explanation)
        Lines.append(QString::fromLatin1(Line));
    memUndo->setPlainText(Lines.join(QLatin1Char('\n')));
    memUndo->setFocusPolicy(Qt::NoFocus);
    BuildList();
    BuildButtons();
}

void TfmUndo::BuildList()
{
    lvUndo = new QTreeWidget(this);
    lvUndo->setObjectName(QStringLiteral("lvUndo"));
    lvUndo->setRootIsDecorated(false);
    lvUndo->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvUndo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvUndo->setSortingEnabled(false);
    lvUndo->setHeaderLabels({QStringLiteral("Transaction Code"), QStringLiteral("Operation"),
                             QStringLiteral("Files Involved")});
    QHeaderView *Header = lvUndo->header();
    Header->setSectionsClickable(false);
    Header->setSectionResizeMode(0, QHeaderView::Fixed);
    Header->setSectionResizeMode(1, QHeaderView::Fixed);
    Header->setStretchLastSection(true);
    Header->resizeSection(0, 120);
    Header->resizeSection(1, 85);
}

void TfmUndo::BuildButtons()
{
    btnUndo = new QPushButton(QStringLiteral("&Undo"), this);
    btnUndo->setObjectName(QStringLiteral("btnUndo"));
    btnUndo->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setDefault(true);
    connect(btnUndo, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch(1);
    Buttons->addWidget(btnUndo);
    Buttons->addWidget(btnCancel);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(memUndo, 0);
    Layout->addWidget(lvUndo, 1);
    Layout->addLayout(Buttons);
    memUndo->setFixedHeight(memUndo->fontMetrics().lineSpacing() * 11);
}

void TfmUndo::SetRows(const QList<TUndoer::TRow> &Rows)
{
    lvUndo->clear();
    for (const TUndoer::TRow &Row : Rows)
        lvUndo->addTopLevelItem(new QTreeWidgetItem({QString::number(Row.Sequence), Row.Operation, Row.Files}));
    if (lvUndo->topLevelItemCount() > 0)
        lvUndo->scrollToItem(lvUndo->topLevelItem(lvUndo->topLevelItemCount() - 1));
}
