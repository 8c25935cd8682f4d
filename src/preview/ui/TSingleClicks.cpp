/*
 * Emits Clicked for a left click only after the double-click interval passes with no second click.
 * Each left release starts the single-shot timer, a double click stops it and flags the release
 * that follows, and a timeout emits Clicked. Events are passed on unchanged.
 */
#include "preview/ui/TSingleClicks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

TSingleClicks::TSingleClicks(QWidget &Watched, QObject *Parent)
    : QObject(Parent)
{
    fPending.setSingleShot(true);
    connect(&fPending, &QTimer::timeout, this, &TSingleClicks::Clicked);
    Watched.installEventFilter(this);
}

bool TSingleClicks::eventFilter(QObject *Watched, QEvent *Event)
{
    // Only left-button releases and double clicks count. Example: release (timer starts), double
    // click (timer stops, flag set), release (flag cleared): no Clicked.
    const bool Left = (Event->type() == QEvent::MouseButtonRelease || Event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton;
    if (Left && Event->type() == QEvent::MouseButtonDblClick) {
        fPending.stop();
        fEndOfDouble = true;
    } else if (Left && fEndOfDouble) {
        fEndOfDouble = false;
    } else if (Left) {
        fPending.start(QApplication::doubleClickInterval());
    }
    return QObject::eventFilter(Watched, Event);
}
