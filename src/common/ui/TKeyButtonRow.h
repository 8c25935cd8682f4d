#pragma once

#include "common/ClipTextToCaption.h"

#include <QWidget>

#include <functional>

class TPickerButton;

// What one row of a picker shows.
struct TKeyButtonRowBlueprint
{
    int RowTag = -1;   // profile number, folder or extension index, or -1
    QString Key;       // one key character; empty for a row without a key button
    QString KeyName;   // objectName of the key button
    QString KeyHint;
    QString Text;      // full text of the wide button, kept as its hint
    QString TextName;  // objectName of the wide button
    int TextTag = 0;
    TClipMode Mode = TClipMode::AtEnd;
};

// One row of a flow panel: a narrow key button on the left and a wide button with
// a name or a path filling the rest. Both buttons report their clicks to the same
// handler, which tells them apart by their tags.
class TKeyButtonRow : public QWidget
{
    Q_OBJECT

public:
    using TClickHandler = std::function<void(TPickerButton *Clicked)>;

    TKeyButtonRow(const TKeyButtonRowBlueprint &Blueprint, const TClickHandler &OnClick,
                  QWidget *Parent = nullptr);

    int Tag() const { return fTag; }
    void SetTag(int Value) { fTag = Value; }
    TPickerButton *KeyButton() const { return fKeyButton; }
    TPickerButton *WideButton() const { return fWideButton; }

    // The row a button belongs to, or nullptr.
    static TKeyButtonRow *Of(const QWidget *Button);

private:
    TPickerButton *AddButton(const QString &Name, const TClickHandler &OnClick);

    int fTag;
    TPickerButton *fKeyButton = nullptr;
    TPickerButton *fWideButton = nullptr;
};
