/*
 * Builds the fixed-size undo confirmation dialog: a read-only explanation, a list of recent
 * operations and the Undo and Cancel buttons. The constructor builds the explanation memo first,
 * then the list, then the buttons and layout. FitToText runs last, because it measures all three.
 * The caller fills the list with SetRows and runs the dialog; Undo accepts and Cancel rejects.
 * Cancel is the default button and Undo never becomes default, so Enter rejects.
 */
#include "fileops/ui/TfmUndo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Each entry is one memo line, shown unwrapped; FitToText measures every entry and counts them, so
// a longer or extra entry widens or heightens the window. Adjacent literals join into one entry,
// giving ten lines here.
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
    memUndo = new QPlainTextEdit(this);
    memUndo->setObjectName(QStringLiteral("memUndo"));
    memUndo->setReadOnly(true);
    memUndo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList Lines;
    for (const char *Line : Explanation)
        Lines.append(QString::fromLatin1(Line));
    memUndo->setPlainText(Lines.join(QLatin1Char('\n')));
    // The memo takes no focus, so Tab and Enter go to the list and the buttons instead.
    memUndo->setFocusPolicy(Qt::NoFocus);
    // Sized to show the whole text (FitToText), so it never scrolls.
    memUndo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memUndo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    // Rows stay in the order SetRows receives them.
    lvUndo->setSortingEnabled(false);
    lvUndo->setHeaderLabels({QStringLiteral("Transaction Code"), QStringLiteral("Operation"),
                             QStringLiteral("Files Involved")});
    QHeaderView *Header = lvUndo->header();
    // Columns 0 and 1 keep their fixed 120 and 85 pixel widths, while the file column takes the
    // remaining width.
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
    // Without this, a focused Undo would become the Enter target; disabled, Enter always goes to
    // the default Cancel.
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
    // Stretch 0 for the memo and 1 for the list: the list receives any spare height.
    Layout->addWidget(memUndo, 0);
    Layout->addWidget(lvUndo, 1);
    Layout->addLayout(Buttons);
    // Must follow the creation of memUndo, lvUndo and btnUndo, since FitToText reads their fonts
    // and size hint.
    FitToText();
}

// At least the designed 734 x 486, and wide and tall enough that the explanation
// shows whole in the font this desktop uses.
void TfmUndo::FitToText()
{
    const QFontMetrics Metrics(memUndo->font());
    int Widest = 0;
    for (const char *Line : Explanation)
        Widest = std::max(Widest, Metrics.horizontalAdvance(QString::fromLatin1(Line)));
    // Frame width plus document margin on each side, plus 8 pixels of slack: with a 1-pixel frame
    // and a margin of 4 that is 2 * 5 + 8 = 18.
    const int Frame = 2 * (memUndo->frameWidth() + int(memUndo->document()->documentMargin())) + 8;
    // With a line spacing of 17 and the ten lines: 17 * 10 + 18 = 188 pixels.
    const int MemoHeight = Metrics.lineSpacing() * int(std::size(Explanation)) + Frame;
    memUndo->setFixedHeight(MemoHeight);
    // Room for the shown records plus two extra rows of height, and 8 pixels above and below.
    const int ListHeight = lvUndo->fontMetrics().height() * (TUndoer::ShownRecords + 2) + 2 * 8;
    // Width adds the frame and 12-pixel margins on both sides; height adds the button and four
    // 12-pixel gaps. Neither goes below 734 x 486.
    setFixedSize(std::max(734, Widest + Frame + 2 * 12),
                 std::max(486, MemoHeight + ListHeight + btnUndo->sizeHint().height() + 4 * 12));
}

void TfmUndo::SetRows(const QList<TUndoer::TRow> &Rows)
{
    // Replaces any earlier rows, so the dialog can be refilled and shown again.
    lvUndo->clear();
    for (const TUndoer::TRow &Row : Rows)
        lvUndo->addTopLevelItem(new QTreeWidgetItem({QString::number(Row.Sequence), Row.Operation, Row.Files}));
    // Scrolls to the final row, the last transaction in the list, which the explanation says Undo
    // reverses.
    if (lvUndo->topLevelItemCount() > 0)
        lvUndo->scrollToItem(lvUndo->topLevelItem(lvUndo->topLevelItemCount() - 1));
}
