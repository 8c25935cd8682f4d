#pragma once

#include "profiles/TProfileEditor.h"
#include "profiles/ui/TEditorDialog.h"

class QTreeWidget;

// Ticks the catalog extensions a profile accepts, and creates new ones. The
// marks take effect only when the dialog is closed with Ok; a new extension
// enters the catalog and the database at once.
class TfmAddExtension : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TfmAddExtension(const TProfileEditor &Editor, QWidget *Parent = nullptr);

    void SetItems(const QList<TProfileEditor::TCatalogItem> &Items);
    QList<TProfileEditor::TCatalogItem> Items() const;

    QPushButton *const btnAddNewExt;
    QPushButton *const btnCheckAllShown;
    QPushButton *const btnClearAllShown;
    QTreeWidget *const lvAllExtensions;
    QPushButton *const btnOk;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void AddItem(const TProfileEditor::TCatalogItem &Item);
    void btnAddNewExtClick();
    void SetAllChecks(const QString &Question, bool Checked);

    const TProfileEditor &fEditor;
};
