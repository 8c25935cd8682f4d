#include "app/ui/TModalFocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

bool TModalFocusReturn::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::Hide || !Watched->isWidgetType())
        return false;
    const auto *Closed = static_cast<QWidget *>(Watched);
    if (!Closed->isWindow() || !Closed->isModal() || !Closed->parentWidget())
        return false;
    const QPointer<QWidget> Under = Closed->parentWidget()->window();
    // Once the closing is done: a window manager, or the user, may have chosen a
    // window by then, and that choice stands.
    QTimer::singleShot(0, Under, [Under] {
        if (Under && Under->isVisible() && !QGuiApplication::focusWindow())
            Under->activateWindow();
    });
    return false;
}
