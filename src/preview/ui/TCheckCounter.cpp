/*
 * Builds a panel holding a read-only spin box that shows the checked-row count, followed by an
 * "items checked" label; SetCount and Count write and read the box's value.
 */
#include "preview/ui/TCheckCounter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <limits>

TCheckCounter::TCheckCounter(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("pnlCheckCount"));
    nboxCheckCount = new QSpinBox(this);
    nboxCheckCount->setObjectName(QStringLiteral("nboxCheckCount"));
    nboxCheckCount->setReadOnly(true);
    nboxCheckCount->setButtonSymbols(QAbstractSpinBox::NoButtons);
    nboxCheckCount->setRange(0, std::numeric_limits<int>::max());
    nboxCheckCount->setFocusPolicy(Qt::NoFocus);
    nboxCheckCount->setAlignment(Qt::AlignRight);
    // Reserves room for seven digits so that the box does not start too narrow for larger counts.
    nboxCheckCount->setMinimumWidth(nboxCheckCount->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    auto *Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(nboxCheckCount);
    Layout->addWidget(new QLabel(QStringLiteral("items checked"), this));
}

void TCheckCounter::SetCount(int Count)
{
    // QSpinBox clamps to its range, so a negative count shows as 0.
    nboxCheckCount->setValue(Count);
}

int TCheckCounter::Count() const
{
    return nboxCheckCount->value();
}
