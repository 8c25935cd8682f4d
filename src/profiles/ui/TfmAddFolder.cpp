/*
 * Lets the user pick a key character and a directory for a profile. A QFileSystemModel of
 * directories only feeds the tree, and the tree's current index is the selection. KeepFolder
 * records a path the model cannot index in fKeptFolder, and SelectedFolder falls back to it when
 * no tree row is current. Callers set keys, recent folders and KeyUsed before showing the dialog.
 * showEvent then fills the recent list and preselects the key, and Ok validates the choice, writes
 * KeyUsed and accepts.
 */
#include "profiles/ui/TfmAddFolder.h"

#include "common/TFileNameRules.h"
#include "common/TMessageService.h"
#include "profiles/TProfileEditor.h"
#include "profiles/ui/TKeyComboBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// One message covers all three failures in btnNewFolderClick: no parent, an unacceptable name, or
// mkdir failing. It is translated at use.
const char *const CreationFailure = "Invalid folder name or cannot create a new folder in that context";

} // namespace

TfmAddFolder::TfmAddFolder(QWidget *Parent)
    : TEditorDialog(tr("Add Folder"), Parent)
    , cboxFolderKey(new TKeyComboBox(this))
    , btnNewFolder(AddButton("btnNewFolder", tr("&New Folder")))
    , dedDirectoryEdit(new QTreeView(this))
    , cboxRecentFolders(new QComboBox(this))
    , btnOk(AddButton("btnOk", tr("&Ok")))
    , fModel(new QFileSystemModel(this))
{
    setObjectName(QStringLiteral("fmAddFolder"));
    cboxFolderKey->setObjectName(QStringLiteral("cboxFolderKey"));
    cboxRecentFolders->setObjectName(QStringLiteral("cboxRecentFolders"));
    dedDirectoryEdit->setObjectName(QStringLiteral("dedDirectoryEdit"));

    // Only directories are listed, including hidden ones and drives, without the "." and ".."
    // entries.
    fModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::Drives);
    // The model must be writable, or mkdir in btnNewFolderClick would fail.
    fModel->setReadOnly(false);
    fModel->setRootPath(QStringLiteral("/"));
    dedDirectoryEdit->setModel(fModel);
    // Columns from 1 on are hidden, so only the name column shows.
    for (int Column = 1; Column < fModel->columnCount(); ++Column)
        dedDirectoryEdit->hideColumn(Column);
    dedDirectoryEdit->setHeaderHidden(true);
    dedDirectoryEdit->setSelectionBehavior(QAbstractItemView::SelectRows);
    dedDirectoryEdit->setDragDropMode(QAbstractItemView::NoDragDrop);
    // Editing is blocked, so folders cannot be renamed in the tree.
    dedDirectoryEdit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Until the caller chooses one, the tree starts at the user's home folder.
    SelectFolder(QDir::homePath());

    connect(btnNewFolder, &QPushButton::clicked, this, &TfmAddFolder::btnNewFolderClick);
    // Keyboard first: Return anywhere in the dialog confirms the choice.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TfmAddFolder::btnOkClick);
    // activated fires only on a user choice, so clearing the combo or setting its index in
    // showEvent does not move the tree.
    connect(cboxRecentFolders, qOverload<int>(&QComboBox::activated), this, &TfmAddFolder::cboxRecentFoldersChange);

    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(btnOk);
    Buttons->addWidget(AddCancelButton());
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(BuildKeyRow());
    Layout->addWidget(AddLabel("Label2", tr("Selected Folder")));
    Layout->addWidget(dedDirectoryEdit, 1);
    Layout->addWidget(AddLabel("Label3", tr("Use a Recent Folder")));
    Layout->addWidget(cboxRecentFolders);
    Layout->addLayout(Buttons);
    // findChildren searches recursively, so the label inside the key row is bolded too; this runs
    // after every label has been created.
    for (QLabel *Label : findChildren<QLabel *>()) {
        QFont Bold = Label->font();
        Bold.setBold(true);
        Label->setFont(Bold);
    }
    setFixedSize(520, 560);
}

QWidget *TfmAddFolder::BuildKeyRow()
{
    auto *Row = new QWidget(this);
    auto *Layout = new QHBoxLayout(Row);
    // Zero margins align the key row with the other widgets in the outer layout.
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(AddLabel("Label1", tr("Assigned Key")));
    Layout->addWidget(cboxFolderKey);
    Layout->addStretch();
    Layout->addWidget(btnNewFolder);
    return Row;
}

void TfmAddFolder::SetKeys(const QString &Keys)
{
    // Each character becomes one item: "ABC" gives the items "A", "B" and "C".
    cboxFolderKey->clear();
    for (const QChar Key : Keys)
        cboxFolderKey->addItem(QString(Key));
    cboxFolderKey->setCurrentIndex(-1);
}

void TfmAddFolder::SetRecentFolders(const QStringList &Folders)
{
    // Only stored here; showEvent copies the list into the combo each time the dialog opens.
    fRecentFolders = Folders;
}

void TfmAddFolder::SelectFolder(const QString &Path)
{
    const QModelIndex Index = fModel->index(Path);
    // A path the model cannot index leaves the current selection as it was.
    if (!Index.isValid())
        return;
    dedDirectoryEdit->setCurrentIndex(Index);
    dedDirectoryEdit->scrollTo(Index);
}

void TfmAddFolder::KeepFolder(const QString &Path)
{
    SelectFolder(Path);
    // When the path exists, SelectFolder has already made it current, so it is not kept.
    if (fModel->index(Path).isValid())
        return;
    fKeptFolder = Path;
    // Clearing the current index makes SelectedFolder return fKeptFolder.
    dedDirectoryEdit->selectionModel()->clearCurrentIndex();
    dedDirectoryEdit->clearSelection();
}

QString TfmAddFolder::SelectedFolder() const
{
    const QModelIndex Index = dedDirectoryEdit->currentIndex();
    return Index.isValid() ? fModel->filePath(Index) : fKeptFolder;
}

void TfmAddFolder::showEvent(QShowEvent *Event)
{
    TEditorDialog::showEvent(Event);
    // Refilled on every show with no entry selected, so a later choice always fires activated.
    cboxRecentFolders->clear();
    cboxRecentFolders->addItems(fRecentFolders);
    cboxRecentFolders->setCurrentIndex(-1);
    // The match is exact and case sensitive; a KeyUsed that is not among the keys, such as the
    // space, gives -1, so no key is selected.
    cboxFolderKey->setCurrentIndex(cboxFolderKey->findText(QString(KeyUsed), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TfmAddFolder::cboxRecentFoldersChange(int Index)
{
    // Index -1 can come from an empty combo and is ignored.
    if (Index >= 0)
        SelectFolder(cboxRecentFolders->itemText(Index));
}

std::optional<QString> TfmAddFolder::AskFolderName()
{
    bool Ok = false;
    const QString Name = QInputDialog::getText(this, tr("Create New Folder"), tr("Folder Name"), QLineEdit::Normal,
                                               tr("New Folder"), &Ok);
    // Ok with an empty field still returns a value, an empty string, which IsAcceptableName then
    // judges.
    return Ok ? std::optional<QString>(Name) : std::nullopt;
}

void TfmAddFolder::btnNewFolderClick()
{
    const std::optional<QString> Typed = AskFolderName();
    if (!Typed)
        return;
    // Exactly one folder, inside the selected one: the name can name nothing else.
    const QString Name = Typed->trimmed();
    // A kept folder has no current index, so no folder can be created inside it.
    const QModelIndex Parent = dedDirectoryEdit->currentIndex();
    // The name is checked before mkdir runs; mkdir gives an invalid index on failure. The new
    // folder is not selected.
    if (!Parent.isValid() || !TFileNameRules::IsAcceptableName(Name) || !fModel->mkdir(Parent, Name).isValid())
        TMessageService::Instance().Inform(tr(CreationFailure));
}

void TfmAddFolder::btnOkClick()
{
    QString Refusal;
    const QString Folder = SelectedFolder();
    // The checks run in order: a key, a non-blank folder, an existing directory, then
    // TProfileEditor's own rule, whose empty result means the path is accepted.
    if (cboxFolderKey->currentIndex() < 0)
        Refusal = tr("You must assign a key to the folder.");
    else if (Folder.trimmed().isEmpty())
        Refusal = tr("You must pick a directory.");
    else if (Folder != fKeptFolder && !QFileInfo(Folder).isDir())
        Refusal = tr("Invalid path");
    else
        Refusal = TProfileEditor::CheckFolderPath(Folder);
    if (!Refusal.isEmpty()) {
        TMessageService::Instance().Inform(Refusal);
        return;
    }
    // Every key item is a single character, so its first character is the key.
    KeyUsed = cboxFolderKey->currentText().at(0);
    accept();
}
