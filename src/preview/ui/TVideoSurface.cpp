/*
 * Provides a black native child window whose X11 id is handed to a media library to draw video
 * into.
 */
#include "preview/ui/TVideoSurface.h"

#include <QGuiApplication>

TVideoSurface::TVideoSurface(const QString &Name, QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(Name);
    // A native window gives winId a real window of its own to hand out.
    setAttribute(Qt::WA_NativeWindow);
    // The library paints the window; Qt must not paint over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(true);
    // Black shows wherever the library has not drawn.
    QPalette Black = palette();
    Black.setColor(QPalette::Window, Qt::black);
    setPalette(Black);
}

quint32 TVideoSurface::XWindow()
{
    // Any platform other than xcb, such as wayland or offscreen, yields 0.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    return static_cast<quint32>(winId());
}
