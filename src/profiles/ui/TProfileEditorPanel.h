#pragma once

#include "profiles/TProfileEditor.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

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

// What the editor needs of the main window.
struct TEditorHost
{
    std::function<void()> ShowEditor;
    std::function<void()> ReturnToBrowsing;
    std::function<void(QWidget *FlowPanel)> RemoveRows;
    std::function<bool()> MovingOrCopying;
    // Goes on with the folder picker of the profile for the files of the pick.
    std::function<void(int ProfNum)> ContinueWithFolderPicker;
    std::function<QStringList()> RecentFolders;
    // Returns an error text, empty when the file manager was started.
    std::function<QString(const QString &Folder)> OpenFolder;
};

// The profile editor panel: opens a profile in it, rebuilds its rows after each
// change and runs its commands and dialogs. What the commands do to the store
// is TProfileEditor's.
class TProfileEditorPanel : public QObject
{
    Q_OBJECT

public:
    TProfileEditorPanel(const TEditorWidgets &Widgets, TProfileEditor &Editor, TEditorHost Host,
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

private:
    void BuildRows(const TProfile &Shown);
    void FillHotkeys(const TProfile &Shown);
    TEditorRowHandlers ExtensionHandlers();
    TEditorRowHandlers FolderHandlers();
    TProfile &Shown(const char *Context) const;
    void RequestRebuild();
    void timEditProfileTimer();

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
    TEditorHost fHost;
    bool fBuilding = false;
    // What the deferred call does: > 0 rebuild, otherwise the folder picker.
    int fDeferredCall = 0;
    int fDeferredProfNum = -1;
    QString fLastChosenFolder;
};
