#pragma once

#include <QPlainTextEdit>
#include <QPointer>

class THistoryLog;

// The read-only history box (memHistory): shows the lines of a history log, keeps
// the newest in view, and tells the error text of the caret's line when the user
// double-clicks it or clicks or tabs into the box.
class THistoryBox final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit THistoryBox(QWidget *Parent = nullptr);

    void SetLog(THistoryLog *Log);

    // Shows the error text of the line that holds the caret.
    void memHistoryDblClick();
    // Scrolls to the newest line.
    void memHistoryChange();

protected:
    void focusInEvent(QFocusEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;

private:
    void LinesInserted(int First, int Last);
    void LinesRemoved(int First, int Last);
    void LogReset();

    QPointer<THistoryLog> fLog;
    // Set when a click or double-click asks for the message: it waits for the mouse
    // release, so the caret is where the user clicked and no drag is left half done.
    bool fShowOnRelease = false;
};
