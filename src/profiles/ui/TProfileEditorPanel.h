#pragma once

#include "profiles/TProfileEditor.h"
#include "profiles/ui/TEditorShell.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct TEditorRowHandlers;

// The controls of the editor panel, which the main window owns.
struct TEditorWidgets
{
    QWidget *pnlEditProfile = nullptr;
    QLabel *lblEditProfile = nullptr;
    QLineEdit *edtProfileName = nullptr;
    QComboBox *cboxKeys = nullptr;
    QPushButton *btnAddExtension = nullptr;
    QPushButton *btnAddFolder = nullptr;
    QPushButton *btnDone = nullptr;
    QPushButton *btnDelProfile = nullptr;
    QWidget *floExtensions = nullptr;
    QWidget *floFolders = nullptr;
    int *EditedProfile = nullptr; // the number of the profile shown; -1 for none
};

// The profile editor panel: opens a profile in it, rebuilds its rows after each
// change and runs its commands and dialogs. What the commands do to the store
// is TProfileEditor's.
class TProfileEditorPanel : public QObject
{
    Q_OBJECT

public:
    TProfileEditorPanel(const TEditorWidgets &Widgets, TProfileEditor &Editor, TEditorShell &Shell,
                        QObject *Parent = nullptr);

    // Opens the editor on a profile, or on a new one (ProfNum negative) holding
    // ExtList; also rebuilds the rows of the profile shown.
    void EditProfile(const QString &Text, int ProfNum, const QStringList &ExtList);
    void mniEditProfileClick();
    // Cancel while the editor shows: leaves it, or reloads a changed profile.
    void btnCancelClick();
    bool HasUnsavedChanges() const;
    int EditedProfile() const { return *fWidgets.EditedProfile; }

    // Runs the deferred editor call: a rebuild, or the folder picker after Done.
    QTimer timEditProfile;

signals:
    // The editor panel is to be shown in the left area.
    void ShowWanted();
    // The editor is done; the left area goes back to the file list.
    void BrowsingWanted();
    // Done while files were being picked: the pick goes on with the folder picker of ProfNum.
    void FolderPickerWanted(int ProfNum);

private:
    void BuildRows(const TProfile &Shown);
    void FillHotkeys(const TProfile &Shown);
    TEditorRowHandlers ExtensionHandlers();
    TEditorRowHandlers FolderHandlers();
    TProfile &Shown(const char *Context) const;
    void RequestRebuild();
    void timEditProfileTimer();
    void Rebuild();
    void ShowProfile(int ProfNum);

    // Takes the typed name; false when it is refused.
    bool edtProfileNameExit();
    void cboxKeysSelect(int Index);
    void btnAddExtensionClick();
    void EditFolder(int FolderIndex);
    void btnDoneClick();
    void btnDelProfileClick();
    void ExtTypeChosen(int Slot, int Ordinal);
    void EditDescription(int Slot);
    void RemoveExtension(int Slot);
    void RemoveFolder(int FolderIndex);
    void OpenFolder(int FolderIndex);

    TEditorWidgets fWidgets;
    TProfileEditor &fEditor;
    TEditorShell &fShell;
    bool fBuilding = false;
    // What the deferred call does: > 0 rebuild, otherwise the folder picker.
    int fDeferredCall = 0;
    int fDeferredProfNum = -1;
    QString fLastChosenFolder;
};
