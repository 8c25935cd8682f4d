#pragma once

#include "common/ClipTextToCaption.h"

#include <QPushButton>

// A button of a picker row. Key buttons show one key character; wide buttons show
// a name or a path shortened to their width and keep the full text as their hint,
// re-fitting the caption whenever their width changes.
class TPickerButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TPickerButton(QWidget *Parent = nullptr);

    // -1 for key buttons (never re-captioned); 0 or more for wide buttons.
    int Tag() const { return fTag; }
    void SetTag(int Value) { fTag = Value; }

    // The full text; shown as the tool tip, verbatim.
    QString Hint() const { return fHint; }
    void SetHint(const QString &Value);

    // Makes this a wide button showing Text, clipped in Mode to its width; a screen
    // reader hears the whole text.
    void SetClippedText(const QString &Text, TClipMode Mode);
    // Makes this a key button showing Key; a screen reader hears the key and Target,
    // what the key picks.
    void SetKey(const QString &Key, const QString &Target);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void Refit();

    int fTag = -1;
    QString fHint;
    bool fClips = false;
    TClipMode fMode = TClipMode::AtEnd;
};
