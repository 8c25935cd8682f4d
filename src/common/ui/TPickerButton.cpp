#include "common/ui/TPickerButton.h"

#include <QKeyEvent>

TPickerButton::TPickerButton(QWidget *Parent)
    : QPushButton(Parent)
{
}

void TPickerButton::SetHint(const QString &Value)
{
    fHint = Value;
    // Paths may hold "<" or "&"; a tool tip would take them as markup.
    setToolTip(Value.trimmed().isEmpty()
                   ? QString()
                   : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(Value.toHtmlEscaped()));
}

void TPickerButton::SetClippedText(const QString &Text, TClipMode Mode)
{
    SetHint(Text);
    setAccessibleName(Text);
    fClips = true;
    fMode = Mode;
    Refit();
}

void TPickerButton::SetKey(const QString &Key, const QString &Target)
{
    setText(Key);
    setAccessibleName(tr("Key %1: %2").arg(Key, Target));
}

void TPickerButton::keyPressEvent(QKeyEvent *Event)
{
    // The pickers are driven by the keyboard: Enter picks like Space does.
    const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (Enter && Event->modifiers() == Qt::NoModifier) {
        if (!Event->isAutoRepeat())
            animateClick();
        return;
    }
    QPushButton::keyPressEvent(Event);
}

void TPickerButton::resizeEvent(QResizeEvent *Event)
{
    QPushButton::resizeEvent(Event);
    Refit();
}

void TPickerButton::changeEvent(QEvent *Event)
{
    QPushButton::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        Refit();
}

void TPickerButton::Refit()
{
    // A blank hint leaves the caption alone.
    if (fClips && !fHint.trimmed().isEmpty())
        setText(ClipTextToCaption(fHint, font(), width(), fMode));
}
