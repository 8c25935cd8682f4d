#pragma once

#include "common/ui/TKeyButtonRow.h"

#include <QList>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// A column of picker rows, top to bottom, each as wide as the panel less a small
// inset, inside a vertical scroller. Rows are direct child widgets of the panel,
// so removing the panel's children removes the rows.
class TFlowPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFlowPanel(QWidget *Parent = nullptr);

    // Makes this panel the scrolled content of Scroller (vertical scrolling only).
    void PlaceIn(QScrollArea *Scroller);

    // Adds one row at the bottom; it shows once it is complete.
    TKeyButtonRow *AddRow(const TKeyButtonRowBlueprint &Blueprint, const TKeyButtonRow::TClickHandler &OnClick);
    // Adds the rows with the panel's drawing suspended until the last one is in.
    void AddRows(const QList<TKeyButtonRowBlueprint> &Blueprints, const TKeyButtonRow::TClickHandler &OnClick);

    QList<TKeyButtonRow *> Rows() const;

    // The first key button, in row order, whose caption is exactly Key; nullptr
    // when there is none. Names on wide buttons never count.
    TPickerButton *FindKeyButton(const QString &Key) const;

private:
    QVBoxLayout *fLayout;
};
