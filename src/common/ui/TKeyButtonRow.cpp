/*
 * Builds one picker row from a blueprint: an optional key button, and a wide button that takes the
 * remaining width. Both buttons are children of the row and are wired to the same click handler.
 */
#include "common/ui/TKeyButtonRow.h"

#include "common/ScaleDimension.h"
#include "common/TGuardedCall.h"
#include "common/ui/SetCommonButtonProperties.h"
#include "common/ui/TPickerButton.h"

#include <QHBoxLayout>

TKeyButtonRow::TKeyButtonRow(const TKeyButtonRowBlueprint &Blueprint, const TClickHandler &OnClick,
                             QWidget *Parent)
    : QWidget(Parent)
    , fTag(Blueprint.RowTag)
{
    setFixedHeight(ScaleDimension(30));
    auto *Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(ScaleDimension(3));

    // An empty Key leaves fKeyButton null, which callers such as FindKeyButton must check.
    if (!Blueprint.Key.isEmpty()) {
        fKeyButton = AddButton(Blueprint.KeyName, OnClick);
        fKeyButton->SetKey(Blueprint.Key, Blueprint.Text);
        fKeyButton->SetHint(Blueprint.KeyHint);
        fKeyButton->setFixedWidth(ScaleDimension(25));
        Layout->addWidget(fKeyButton);
    }
    fWideButton = AddButton(Blueprint.TextName, OnClick);
    // This must come after AddButton, whose SetCommonButtonProperties call sets the tag to -1; the
    // key button keeps that -1.
    fWideButton->SetTag(Blueprint.TextTag);
    // The caption follows the width the layout hands out, never the other way round.
    fWideButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    LeftAlignButton(fWideButton);
    fWideButton->SetClippedText(Blueprint.Text, Blueprint.Mode);
    // Stretch factor 1 gives the wide button all the width the key button leaves.
    Layout->addWidget(fWideButton, 1);
}

TKeyButtonRow *TKeyButtonRow::Of(const QWidget *Button)
{
    // This works because AddButton parents each button to its row.
    return Button ? qobject_cast<TKeyButtonRow *>(Button->parentWidget()) : nullptr;
}

TPickerButton *TKeyButtonRow::AddButton(const QString &Name, const TClickHandler &OnClick)
{
    auto *Button = new TPickerButton(this);
    Button->setObjectName(Name);
    SetCommonButtonProperties(Button, true);
    // The connection's context is the row, so it ends when the row is destroyed. An empty handler
    // makes a click do nothing.
    connect(Button, &QPushButton::clicked, this, [Button, OnClick] {
        if (OnClick)
            TGuardedCall::Run([Button, &OnClick] { OnClick(Button); });
    });
    return Button;
}
