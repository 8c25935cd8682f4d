/*
 * Filters wheel events on a QPdfView's viewport. In single-page mode, a wheel step that would
 * scroll past the page's end turns the page instead; any other event goes on to the view.
 */
#include "preview/ui/TPageTurner.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScrollBar>
#include <QWheelEvent>

TPageTurner::TPageTurner(QPdfView *View)
    : QObject(View)
    , fView(View)
{
    View->viewport()->installEventFilter(this);
}

bool TPageTurner::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::Wheel || fView->pageMode() != QPdfView::PageMode::SinglePage || !fView->document())
        return QObject::eventFilter(Watched, Event);
    const int Delta = static_cast<QWheelEvent *>(Event)->angleDelta().y();
    const QScrollBar *Bar = fView->verticalScrollBar();
    // A negative y delta scrolls down. The event is consumed only when a page turns; at the first
    // or last page it reaches the view.
    if (Delta < 0 && Bar->value() >= Bar->maximum())
        return Turn(true);
    if (Delta > 0 && Bar->value() <= Bar->minimum())
        return Turn(false);
    return QObject::eventFilter(Watched, Event);
}

bool TPageTurner::Turn(bool Forward)
{
    QPdfPageNavigator *Pages = fView->pageNavigator();
    const int Page = Pages->currentPage() + (Forward ? 1 : -1);
    if (Page < 0 || Page >= fView->document()->pageCount())
        return false;
    Pages->jump(Page, QPointF(), Pages->currentZoom());
    // Going forward, the new page shows from its top; going back, from its bottom, so reading
    // continues in the wheel's direction.
    fView->verticalScrollBar()->setValue(Forward ? fView->verticalScrollBar()->minimum()
                                                 : fView->verticalScrollBar()->maximum());
    return true;
}
