/*
 * Builds the program's two palettes and applies one of them. The light one is the standard palette
 * of the Fusion style; the dark one is set role by role. Apply sets the palette for the whole
 * application, then paints the named text previews inside a window with their own page colour.
 */
#include "app/ui/TAppearance.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// The previews of text on a coloured page; the text panels may not exist yet.
const char *const TextBackgrounds[] = {"pnlPreviewText", "redNoHandlerDesc", "jvRTF", "jvMemo"};

// The palette arrives by value, so only this widget's copy changes. Window and Base both take the
// colour, so panels and editors agree, and auto-fill makes the Window colour painted.
void SetBackground(QWidget *Target, QPalette Palette, const QColor &Colour)
{
    Palette.setColor(QPalette::Window, Colour);
    Palette.setColor(QPalette::Base, Colour);
    Target->setPalette(Palette);
    Target->setAutoFillBackground(true);
}

} // namespace

QPalette TAppearance::LightPalette()
{
    // The style is made only to read its palette and is deleted at once; when it cannot be made, a
    // default QPalette is used.
    QStyle *Fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QPalette Palette = Fusion ? Fusion->standardPalette() : QPalette();
    delete Fusion;
    return Palette;
}

QPalette TAppearance::DarkPalette()
{
    // Slate greys with light text.
    const QColor Window(47, 54, 64);
    const QColor Base(33, 38, 45);
    const QColor Text(230, 232, 235);
    const QColor Disabled(128, 134, 142);
    const QColor Highlight(70, 110, 160);
    QPalette Palette;
    Palette.setColor(QPalette::Window, Window);
    Palette.setColor(QPalette::WindowText, Text);
    Palette.setColor(QPalette::Base, Base);
    Palette.setColor(QPalette::AlternateBase, Window);
    Palette.setColor(QPalette::ToolTipBase, Base);
    Palette.setColor(QPalette::ToolTipText, Text);
    Palette.setColor(QPalette::PlaceholderText, Disabled);
    Palette.setColor(QPalette::Text, Text);
    Palette.setColor(QPalette::Button, Window);
    Palette.setColor(QPalette::ButtonText, Text);
    Palette.setColor(QPalette::BrightText, Qt::white);
    Palette.setColor(QPalette::Link, QColor(120, 170, 230));
    Palette.setColor(QPalette::Highlight, Highlight);
    Palette.setColor(QPalette::HighlightedText, Qt::white);
    Palette.setColor(QPalette::Light, Window.lighter(150));
    Palette.setColor(QPalette::Midlight, Window.lighter(125));
    Palette.setColor(QPalette::Mid, Window.darker(120));
    Palette.setColor(QPalette::Dark, Window.darker(150));
    Palette.setColor(QPalette::Shadow, Qt::black);
    // Only the disabled group of these three text roles takes the muted grey, so greyed-out text
    // stands apart from enabled text.
    for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        Palette.setColor(QPalette::Disabled, Role, Disabled);
    return Palette;
}

void TAppearance::Apply(bool Dark, QWidget *Window)
{
    const QPalette Palette = Dark ? DarkPalette() : LightPalette();
    QApplication::setPalette(Palette);
    const QColor Page = Dark ? DarkGoldenrod() : Palette.color(QPalette::Window);
    // findChildren matches by objectName among all descendants; a preview not yet created is
    // simply not found, and every widget of one name is painted.
    for (const char *Name : TextBackgrounds)
        for (QWidget *Target : Window->findChildren<QWidget *>(QString::fromLatin1(Name)))
            SetBackground(Target, Palette, Page);
}
