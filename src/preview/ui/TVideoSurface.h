#pragma once

#include <QWidget>

// The native window the media library draws video into. The library's own mouse
// handling is off; the media view reads clicks on it.
class TVideoSurface : public QWidget
{
    Q_OBJECT

public:
    explicit TVideoSurface(const QString &Name, QWidget *Parent = nullptr);

    // The X11 window id to hand to the library, or 0 where there is none (other
    // platforms, offscreen).
    quint32 XWindow();
};
