#pragma once

#include <QObject>

// Gives the focus back to the window under a modal dialog when the dialog closes
// and nothing else takes it, as a window manager would. Without one (a bare X
// server, a kiosk session) the window under it stays inactive: the mnemonics and
// shortcuts that need the active window go dead, keys reach the focused box as
// text, and moving the focus sends no focus events. Installed on the application.
class TModalFocusReturn : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};
