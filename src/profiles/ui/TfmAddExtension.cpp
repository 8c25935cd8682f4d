/*
 * Lists catalog extensions with a check box in the type column and lets the user tick the ones a
 * profile accepts. SetItems fills the tree, and the user then ticks rows by mouse, by Space
 * through eventFilter, or with the two bulk buttons after confirming. Items() reads every row back
 * with its check state. The type's ordinal is kept in the type column's UserRole data, so Items
 * can rebuild a TExtType without parsing the shown name. The Add button opens TfmAddNewExtension
 * on the editor's catalog, stores the result through the editor and appends the new row at once.
 */
#include "profiles/ui/TfmAddExtension.h"

#include "common/TMessageService.h"
#include "profiles/TExtTypeNames.h"
#include "profiles/ui/TfmAddNewExtension.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the tree; the check box and the type ordinal both live in colType.
enum TColumn { colType, colExtension, colDescription };

} // namespace

TfmAddExtension::TfmAddExtension(const TProfileEditor &Editor, QWidget *Parent)
    : TEditorDialog(tr("Add Extensions"), Parent)
    , btnAddNewExt(AddButton("btnAddNewExt", tr("&Add")))
    , btnCheckAllShown(AddButton("btnCheckAllShown", tr("Check All &Shown")))
    , btnClearAllShown(AddButton("btnClearAllShown", tr("Clear &All Shown")))
    , lvAllExtensions(new QTreeWidget(this))
    , btnOk(AddButton("btnOk", tr("&Ok")))
    , fEditor(Editor)
{
    setObjectName(QStringLiteral("fmAddExtension"));
    lvAllExtensions->setObjectName(QStringLiteral("lvAllExtensions"));
    lvAllExtensions->setHeaderLabels({tr("Ext Type"), tr("Extension"), tr("Description")});
    lvAllExtensions->setRootIsDecorated(false);
    lvAllExtensions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAllExtensions->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvAllExtensions->header()->setSectionsClickable(false);
    lvAllExtensions->header()->setSectionResizeMode(QHeaderView::Fixed);
    lvAllExtensions->header()->setStretchLastSection(false);
    // Widths are fixed because the header neither resizes nor stretches; 80 + 100 + 683 = 863 px
    // fits inside the 900 px fixed dialog width.
    lvAllExtensions->setColumnWidth(colType, 80);
    lvAllExtensions->setColumnWidth(colExtension, 100);
    lvAllExtensions->setColumnWidth(colDescription, 683);
    // With sorting on, rows are ordered by the type's display name, so the row order that Items()
    // walks follows that sort rather than the order SetItems received.
    lvAllExtensions->setSortingEnabled(true);
    lvAllExtensions->sortByColumn(colType, Qt::AscendingOrder);
    // The filter on the tree lets eventFilter turn Space into a check toggle on the current row.
    lvAllExtensions->installEventFilter(this);

    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAddNewExt, &QPushButton::clicked, this, &TfmAddExtension::btnAddNewExtClick);
    // The confirmation text and the flag are handed to SetAllChecks, which walks every top-level
    // row, not only the visible ones.
    connect(btnCheckAllShown, &QPushButton::clicked, this, [this] {
        SetAllChecks(tr("Are you sure you want to select all extensions? This will cause every single extension to be "
                        "added to your profile (unless you cancel)."),
                     true);
    });
    connect(btnClearAllShown, &QPushButton::clicked, this, [this] {
        SetAllChecks(tr("Are you sure you want to de-select all extensions here?  This will remove all extensions "
                        "from your profile (unless you cancel)."),
                     false);
    });

    auto *NewRow = new QHBoxLayout;
    NewRow->addWidget(AddLabel("lblAddNewExt", tr("Click here to create a new extension...")));
    NewRow->addWidget(btnAddNewExt);
    NewRow->addStretch();
    auto *SelectRow = new QHBoxLayout;
    SelectRow->addWidget(
        AddLabel("lblOrSelect", tr("...or use the checkboxes below to add or delete them from the profile")));
    SelectRow->addStretch();
    SelectRow->addWidget(btnCheckAllShown);
    SelectRow->addWidget(btnClearAllShown);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(btnOk);
    Buttons->addWidget(AddCancelButton());
    auto *Layout = new QVBoxLayout(this);
    Layout->addLayout(NewRow);
    Layout->addLayout(SelectRow);
    Layout->addWidget(lvAllExtensions, 1);
    Layout->addLayout(Buttons);
    setFixedSize(900, 560);
}

void TfmAddExtension::SetItems(const QList<TProfileEditor::TCatalogItem> &Items)
{
    // Clearing first means repeated calls replace the rows instead of appending duplicates.
    lvAllExtensions->clear();
    for (const TProfileEditor::TCatalogItem &Item : Items)
        AddItem(Item);
    // Keyboard first: typing finds an extension, Space ticks its row.
    lvAllExtensions->setCurrentItem(lvAllExtensions->topLevelItem(0), colExtension);
    lvAllExtensions->setFocus();
}

bool TfmAddExtension::eventFilter(QObject *Watched, QEvent *Event)
{
    // The cast to QKeyEvent holds only because the event type was checked as KeyPress first.
    if (Watched == lvAllExtensions && Event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Space) {
        // Only the colType check state flips: checked becomes unchecked, and anything else becomes
        // checked.
        if (QTreeWidgetItem *Row = lvAllExtensions->currentItem())
            Row->setCheckState(colType, Row->checkState(colType) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Space is consumed even with no current row, so the tree's own Space handling never runs.
        return true;
    }
    // All other events take the base dialog's filtering.
    return TEditorDialog::eventFilter(Watched, Event);
}

QList<TProfileEditor::TCatalogItem> TfmAddExtension::Items() const
{
    QList<TProfileEditor::TCatalogItem> Items;
    for (int Row = 0; Row < lvAllExtensions->topLevelItemCount(); ++Row) {
        const QTreeWidgetItem *Item = lvAllExtensions->topLevelItem(Row);
        // The type comes from the stored int, not from the displayed name, and the Checked field
        // is true only for Qt::Checked.
        Items.append({TExtType(Item->data(colType, Qt::UserRole).toInt()), Item->text(colExtension),
                      Item->text(colDescription), Item->checkState(colType) == Qt::Checked});
    }
    return Items;
}

void TfmAddExtension::AddItem(const TProfileEditor::TCatalogItem &Item)
{
    // The first column shows the name TExtTypeNames gives the type; the int stored next to it is
    // what Items() reads back.
    auto *Row = new QTreeWidgetItem({TExtTypeNames::Of(Item.Type), Item.Extension, Item.Description});
    Row->setData(colType, Qt::UserRole, int(Item.Type));
    // ItemIsEditable is left out, so the text cannot be changed in place, while the check box
    // stays usable.
    Row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    Row->setCheckState(colType, Item.Checked ? Qt::Checked : Qt::Unchecked);
    lvAllExtensions->addTopLevelItem(Row);
}

void TfmAddExtension::btnAddNewExtClick()
{
    // The catalog is passed so TNewExtensionCheck can validate the input against it when Save is
    // pressed.
    TfmAddNewExtension Dialog(fEditor.Catalog(), this);
    // On Cancel nothing is stored and no row is added.
    if (Dialog.Run() != QDialog::Accepted)
        return;
    TProfileEditor::TCatalogItem Created;
    // AddToCatalog fills Created and returns the outcome of saving it.
    const TResult Saved = fEditor.AddToCatalog(Dialog.Input(), Created);
    // The row is appended whatever Saved reports; the warning, shown only on failure, comes
    // afterwards.
    AddItem(Created);
    TMessageService::Instance().WarnIfFailed(Saved);
}

void TfmAddExtension::SetAllChecks(const QString &Question, bool Checked)
{
    // Cancel is the default answer, and any answer other than Ok leaves every check state
    // untouched.
    if (TMessageService::Instance().Ask(Question, TMessageService::Ok | TMessageService::Cancel, TMessageService::Cancel)
        != TMessageService::Ok)
        return;
    for (int Row = 0; Row < lvAllExtensions->topLevelItemCount(); ++Row)
        lvAllExtensions->topLevelItem(Row)->setCheckState(colType, Checked ? Qt::Checked : Qt::Unchecked);
}
