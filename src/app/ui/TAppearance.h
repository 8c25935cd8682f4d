#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The light and the dark look of the program, both on the Fusion style.
class TAppearance
{
public:
    static QPalette LightPalette();
    static QPalette DarkPalette();
    static QColor DarkGoldenrod() { return QColor(184, 134, 11); }

    // Applies the palette to the whole program and the text backgrounds of the
    // previews inside Window: dark goldenrod when dark, the window colour otherwise.
    static void Apply(bool Dark, QWidget *Window);
};
