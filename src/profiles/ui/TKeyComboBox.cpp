/*
 * Overrides key presses so a plain letter or digit selects the item with exactly that text, case
 * included, and emits activated as if the user had chosen it. Modified keys, multi-character text
 * and other keys go to QComboBox.
 */
#include "profiles/ui/TKeyComboBox.h"

#include <QKeyEvent>

void TKeyComboBox::keyPressEvent(QKeyEvent *Event)
{
    const QString Typed = Event->text();
    const bool Plain = !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!Plain || Typed.size() != 1 || !Typed.front().isLetterOrNumber()) {
        QComboBox::keyPressEvent(Event);
        return;
    }
    const int Index = findText(Typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (Index >= 0) {
        setCurrentIndex(Index);
        emit activated(Index);
    }
    // Accepted even when no item matches, so the base class never runs its own search for the key.
    Event->accept();
}
