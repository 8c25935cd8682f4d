#pragma once

#include <QWidget>

// The native window the media library draws video into. A click on it toggles
// play and pause, as on any player; the library's own mouse handling is off.
class TVideoSurface : public QWidget
{
    Q_OBJECT

public:
    explicit TVideoSurface(const QString &Name, QWidget *Parent = nullptr);

    // The X11 window id to hand to the library, or 0 where there is none (other
    // platforms, offscreen).
    quint32 XWindow();

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *Event) override;
};
