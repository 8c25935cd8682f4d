#include "fileops/ui/THistoryBox.h"

#include "common/TMessageService.h"
#include "common/TTrace.h"
#include "fileops/THistoryLog.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace {
// Trimmed of blanks and control characters at both ends.
QString TrimmedText(const QString &Text)
{
    const auto IsTrimmed = [](QChar Char) { return Char.isSpace() || Char.category() == QChar::Other_Control; };
    qsizetype Start = 0;
    qsizetype End = Text.size();
    while (Start < End && IsTrimmed(Text.at(Start)))
        ++Start;
    while (End > Start && IsTrimmed(Text.at(End - 1)))
        --End;
    return Text.mid(Start, End - Start);
}
} // namespace

THistoryBox::THistoryBox(QWidget *Parent)
    : QPlainTextEdit(Parent)
{
    setObjectName(QStringLiteral("memHistory"));
    setAccessibleName(tr("History of file operations"));
    setReadOnly(true);
    setLineWrapMode(NoWrap);
    // Fixed pitch keeps the padded columns aligned.
    QFont Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Font.setBold(true);
    setFont(Font);
    // The selection stays visible while another control has the focus.
    QPalette Colors = palette();
    Colors.setBrush(QPalette::Inactive, QPalette::Highlight, Colors.brush(QPalette::Active, QPalette::Highlight));
    Colors.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                    Colors.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(Colors);
    connect(this, &QPlainTextEdit::textChanged, this, &THistoryBox::memHistoryChange);
}

void THistoryBox::SetLog(THistoryLog *Log)
{
    if (fLog)
        disconnect(fLog, nullptr, this, nullptr);
    fLog = Log;
    if (fLog) {
        connect(fLog, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int First, int Last) { LinesInserted(First, Last); });
        connect(fLog, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int First, int Last) { LinesRemoved(First, Last); });
        connect(fLog, &QAbstractItemModel::modelReset, this, &THistoryBox::LogReset);
    }
    LogReset();
}

void THistoryBox::LogReset()
{
    setPlainText(fLog ? fLog->Lines().join(QLatin1Char('\n')) : QString());
    memHistoryChange(); // the newest line in view, also once the new text is laid out
}

// The log adds lines only at its end.
void THistoryBox::LinesInserted(int First, int Last)
{
    if (fLog->rowCount() == Last - First + 1) {
        LogReset(); // the document's one empty block becomes the first line
        return;
    }
    QTextCursor Cursor(document()->findBlockByNumber(First - 1));
    Cursor.movePosition(QTextCursor::EndOfBlock);
    Cursor.beginEditBlock(); // one change, one redraw, for a batch of lines
    for (int Row = First; Row <= Last; ++Row) {
        Cursor.insertBlock();
        Cursor.insertText(fLog->index(Row).data().toString());
    }
    Cursor.endEditBlock();
}

void THistoryBox::LinesRemoved(int First, int Last)
{
    if (fLog->rowCount() == 0) {
        clear();
        return;
    }
    const QTextBlock FirstBlock = document()->findBlockByNumber(First);
    const QTextBlock AfterLast = document()->findBlockByNumber(Last + 1);
    QTextCursor Cursor(document());
    if (AfterLast.isValid()) {
        Cursor.setPosition(FirstBlock.position());
        Cursor.setPosition(AfterLast.position(), QTextCursor::KeepAnchor);
    } else { // the last lines go: take the break before them too
        const QTextBlock BeforeFirst = FirstBlock.previous();
        Cursor.setPosition(BeforeFirst.position() + BeforeFirst.length() - 1);
        Cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    Cursor.removeSelectedText();
}

void THistoryBox::memHistoryChange()
{
    QScrollBar *Bar = verticalScrollBar();
    Bar->setValue(Bar->maximum());
}

void THistoryBox::memHistoryDblClick()
{
    TRACK_ROUTINE("TfmMain.memHistoryDblClick");
    if (!fLog)
        return;
    const int Line = document()->findBlock(textCursor().selectionStart()).blockNumber();
    if (Line < 0 || Line >= fLog->rowCount())
        return;
    const QString Error = TrimmedText(fLog->ErrorText(Line));
    TMessageService::Instance().Inform(
        Error.isEmpty() ? QStringLiteral("No error reported")
                        : QStringLiteral("Error message pertaining to this operation:\n\n") + Error);
}

void THistoryBox::focusInEvent(QFocusEvent *Event)
{
    QPlainTextEdit::focusInEvent(Event);
    // Focus that comes back with the window (after our own message box, for one)
    // is not the user entering the box.
    switch (Event->reason()) {
    case Qt::MouseFocusReason:
        fShowOnRelease = true;
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        QTimer::singleShot(0, this, &THistoryBox::memHistoryDblClick);
        break;
    default:
        break;
    }
}

void THistoryBox::mouseDoubleClickEvent(QMouseEvent *Event)
{
    QPlainTextEdit::mouseDoubleClickEvent(Event);
    fShowOnRelease = Event->button() == Qt::LeftButton;
}

void THistoryBox::mouseReleaseEvent(QMouseEvent *Event)
{
    QPlainTextEdit::mouseReleaseEvent(Event);
    const bool Show = fShowOnRelease && Event->button() == Qt::LeftButton;
    fShowOnRelease = false;
    if (Show)
        memHistoryDblClick();
}

void THistoryBox::contextMenuEvent(QContextMenuEvent *Event)
{
    fShowOnRelease = false; // a right click into the box opens the menu, nothing more
    QPlainTextEdit::contextMenuEvent(Event);
}
