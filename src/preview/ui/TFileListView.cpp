#include "preview/ui/TFileListView.h"

#include <QHeaderView>
#include <QKeyEvent>

TFileListView::TFileListView(QWidget *Parent)
    : QTreeView(Parent)
{
    setObjectName(QStringLiteral("jamFiles"));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true); // keeps 100,000 rows cheap to lay out
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAcceptDrops(false);
    header()->setStretchLastSection(false);
    header()->setDefaultSectionSize(110);
    // The selection stays visible while another control has the focus.
    QPalette Colours = palette();
    Colours.setColor(QPalette::Inactive, QPalette::Highlight, Colours.color(QPalette::Active, QPalette::Highlight));
    Colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     Colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(Colours);
}

void TFileListView::keyPressEvent(QKeyEvent *Event)
{
    switch (Event->key()) {
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F2:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Event->accept();
        emit CommandKeyPressed(Event->key(), Event->modifiers());
        return;
    default:
        QTreeView::keyPressEvent(Event);
    }
}
