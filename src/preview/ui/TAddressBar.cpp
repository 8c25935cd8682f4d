/*
 * A bold QLineEdit that emits DoubleClicked after the line edit's own double-click handling has
 * run.
 */
#include "preview/ui/TAddressBar.h"

TAddressBar::TAddressBar(QWidget *Parent)
    : QLineEdit(Parent)
{
    setObjectName(QStringLiteral("edtFullFileName"));
    QFont Bold = font();
    Bold.setBold(true);
    setFont(Bold);
}

void TAddressBar::mouseDoubleClickEvent(QMouseEvent *Event)
{
    QLineEdit::mouseDoubleClickEvent(Event);
    emit DoubleClicked();
}
