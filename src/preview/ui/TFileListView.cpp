#include "preview/ui/TFileListView.h"

#include "preview/ui/TFileListColumns.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

TFileListView::TFileListView(QWidget *Parent)
    : QTreeView(Parent)
    , fColumns(new TFileListColumns(*this))
{
    setObjectName(QStringLiteral("jamFiles"));
    setAccessibleName(tr("Files"));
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
    case Qt::Key_Space:
        if (Event->modifiers() == Qt::NoModifier) {
            Event->accept();
            if (!Event->isAutoRepeat())
                ToggleCheckOfSelection();
            return;
        }
        QTreeView::keyPressEvent(Event);
        return;
    default:
        QTreeView::keyPressEvent(Event);
    }
}

// Space checks the selected rows (or unchecks them when the current row is checked), so
// that checking needs no mouse.
void TFileListView::ToggleCheckOfSelection()
{
    const QModelIndex Current = currentIndex().siblingAtColumn(0);
    if (!Current.isValid())
        return;
    const bool Check = Current.data(Qt::CheckStateRole).toInt() != Qt::Checked;
    QModelIndexList Rows = selectionModel()->selectedRows(0);
    if (Rows.isEmpty())
        Rows.append(Current);
    for (const QModelIndex &Row : Rows)
        model()->setData(Row, Check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void TFileListView::setModel(QAbstractItemModel *Model)
{
    if (model()) {
        disconnect(model(), nullptr, this, nullptr);
        disconnect(model(), nullptr, fColumns, nullptr);
    }
    QTreeView::setModel(Model);
    if (!Model)
        return;
    connect(Model, &QAbstractItemModel::layoutAboutToBeChanged, this, &TFileListView::RememberTopRow);
    connect(Model, &QAbstractItemModel::layoutChanged, this, &TFileListView::KeepTopRow);
    // New rows may be wider than the old; a whole listing comes in batches, fitted once.
    for (auto Signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(Model, Signal, fColumns, &TFileListColumns::ScheduleFit);
    connect(Model, &QAbstractItemModel::modelReset, fColumns, &TFileListColumns::ScheduleFit);
    fColumns->ScheduleFit();
}

// At the very top the view stays at the top, so that a folder filling up shows its first rows.
void TFileListView::RememberTopRow()
{
    fTopRow = verticalScrollBar()->value() > 0 ? QPersistentModelIndex(indexAt(QPoint(1, 1))) : QPersistentModelIndex();
}

void TFileListView::KeepTopRow()
{
    if (fTopRow.isValid())
        scrollTo(fTopRow, QAbstractItemView::PositionAtTop);
    fTopRow = QPersistentModelIndex();
}
