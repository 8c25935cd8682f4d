/*
 * Stacks picker rows in a vertical layout that ends in a stretch, so the rows pack at the top.
 * Rows and key buttons are found by walking that layout, and PlaceIn makes the panel the content
 * of a scroller.
 */
#include "common/ui/TFlowPanel.h"

#include "common/ui/TPickerButton.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Each row is this much narrower than the panel, half on either side.
constexpr int RowInset = 6;

} // namespace

TFlowPanel::TFlowPanel(QWidget *Parent)
    : QWidget(Parent)
    , fLayout(new QVBoxLayout(this))
{
    fLayout->setContentsMargins(RowInset / 2, 0, RowInset / 2, 0);
    fLayout->setSpacing(0);
    // The stretch must stay the last item: AddRow inserts just before it, and Rows skips it
    // because it holds no widget.
    fLayout->addStretch(1);
}

void TFlowPanel::PlaceIn(QScrollArea *Scroller)
{
    // Resizable content takes the scroller's width, so rows narrow along with it instead of
    // scrolling sideways.
    Scroller->setWidgetResizable(true);
    Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Scroller->setWidget(this);
}

TKeyButtonRow *TFlowPanel::AddRow(const TKeyButtonRowBlueprint &Blueprint,
                                  const TKeyButtonRow::TClickHandler &OnClick)
{
    auto *Row = new TKeyButtonRow(Blueprint, OnClick, this);
    Row->hide();
    fLayout->insertWidget(fLayout->count() - 1, Row);
    Row->show();
    return Row;
}

void TFlowPanel::AddRows(const QList<TKeyButtonRowBlueprint> &Blueprints,
                         const TKeyButtonRow::TClickHandler &OnClick)
{
    // Drawing is suspended while the whole batch is inserted and resumes after the last row.
    setUpdatesEnabled(false);
    for (const TKeyButtonRowBlueprint &Blueprint : Blueprints)
        AddRow(Blueprint, OnClick);
    setUpdatesEnabled(true);
}

QList<TKeyButtonRow *> TFlowPanel::Rows() const
{
    QList<TKeyButtonRow *> Result;
    for (int I = 0; I < fLayout->count(); ++I) {
        if (auto *Row = qobject_cast<TKeyButtonRow *>(fLayout->itemAt(I)->widget()))
            Result.append(Row);
    }
    return Result;
}

TPickerButton *TFlowPanel::FindKeyButton(const QString &Key) const
{
    // A linear scan in layout order that skips rows without a key button.
    for (TKeyButtonRow *Row : Rows()) {
        if (Row->KeyButton() && Row->KeyButton()->text() == Key)
            return Row->KeyButton();
    }
    return nullptr;
}
