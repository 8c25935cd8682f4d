#pragma once

#include "profiles/ui/TEditorDialog.h"

#include <optional>

class QComboBox;
class QFileSystemModel;
class QTreeView;

// Picks a key and a folder for a profile: from the folder tree, from the recent
// folders, or a new folder made inside the selected one.
class TfmAddFolder : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TfmAddFolder(QWidget *Parent = nullptr);

    // The keys offered, in this order; none is selected.
    void SetKeys(const QString &Keys);
    void SetRecentFolders(const QStringList &Folders);
    void SelectFolder(const QString &Path);
    // The folder an edited entry has: selected when it exists, and otherwise (an
    // unplugged drive) still the choice until the user picks another one.
    void KeepFolder(const QString &Path);
    // The folder selected in the tree, or the kept one; empty when there is none.
    QString SelectedFolder() const;

    // On entry the key to preselect (the space for none); after Ok the chosen key.
    QChar KeyUsed = QLatin1Char(' ');

    QComboBox *const cboxFolderKey;
    QPushButton *const btnNewFolder;
    QTreeView *const dedDirectoryEdit;
    QComboBox *const cboxRecentFolders;
    QPushButton *const btnOk;

protected:
    void showEvent(QShowEvent *Event) override;
    // Asks for the name of a new folder; nothing when the user cancels.
    virtual std::optional<QString> AskFolderName();

private:
    void btnNewFolderClick();
    void btnOkClick();
    void cboxRecentFoldersChange(int Index);
    QWidget *BuildKeyRow();

    QFileSystemModel *fModel;
    QStringList fRecentFolders;
    QString fKeptFolder; // a missing folder kept by KeepFolder
};
