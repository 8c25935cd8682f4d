#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

class TFileListColumns;

// The file list: rows with a check box, several selectable at once, no in-place
// renaming, nothing can be dropped onto it. The command keys are handed to the
// controller instead of the view.
class TFileListView : public QTreeView
{
    Q_OBJECT

public:
    explicit TFileListView(QWidget *Parent = nullptr);

    // Rows coming and going above the view's top keep the rows the user looks at in place.
    void setModel(QAbstractItemModel *Model) override;
    TFileListColumns &Columns() const { return *fColumns; }

signals:
    void CommandKeyPressed(int Key, Qt::KeyboardModifiers Modifiers);

protected:
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void ToggleCheckOfSelection();
    void RememberTopRow();
    void KeepTopRow();

    QPersistentModelIndex fTopRow;
    TFileListColumns *fColumns;
};
