#pragma once

#include <QObject>

class QPdfView;

// A PDF shown one page at a time turns its pages by the mouse wheel: past the
// bottom of a page to the next, past the top to the one before.
class TPageTurner : public QObject
{
    Q_OBJECT

public:
    explicit TPageTurner(QPdfView *View);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // True when the page changed.
    bool Turn(bool Forward);

    QPdfView *fView;
};
