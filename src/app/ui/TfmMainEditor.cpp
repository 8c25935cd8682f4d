// The main window's side of the profile editor: the editor panel is wired to
// the window's view switching, the menu command and the pickers.
#include "app/ui/TfmMain.h"

#include "app/TStateUpdater.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "picking/TPickerAgent.h"
#include "preview/TExternalLauncher.h"
#include "profiles/TProfileEditor.h"
#include "profiles/ui/TProfileEditorPanel.h"

using TCommand = TMainCommands::TCommand;

// Creates the editor over the profile database, then the panel over the left area's editor
// widgets. Host callbacks let the panel switch views and reach the pickers. fEditorHooks is how
// picking reaches the panel, and picking checks each hook before calling it.
void TfmMain::PlugInEditor()
{
    fProfileEditor = std::make_unique<TProfileEditor>(*fDBUpdater);
    TWorkingPanels &Left = *fWorking;
    const TEditorWidgets Widgets{Left.pnlEditProfile, Left.lblEditProfile, Left.edtProfileName, Left.cboxKeys,
                                 Left.btnAddExtension, Left.btnAddFolder,  Left.btnDone,        Left.btnDelProfile,
                                 Left.floExtensions,  Left.floFolders,     &Left.EditedProfile};
    TEditorHost Host;
    Host.ShowEditor = [this] { SetVisiblePanelForPicking(fWorking->pnlEditProfile); };
    Host.ReturnToBrowsing = [this] { SetVisiblePanelForPicking(fWorking->pnlMasterFolderList); };
    Host.RemoveRows = [this](QWidget *Rows) { RemoveComponents(Rows, QStringLiteral("EditProfile")); };
    // Without a picker agent this reports no move or copy in progress.
    Host.MovingOrCopying = [this] {
        return fPickerAgent && fPickerAgent->MovingOrCopying() != TPickerAgentMoveOrCopySet::mcNeither;
    };
    // Goes on to the folder picker for the edited profile: an empty text and an empty extension
    // list, with only the profile number.
    Host.ContinueWithFolderPicker = [this](int ProfNum) { ProfileWasPicked(QString(), ProfNum, {}); };
    Host.RecentFolders = [this] { return fStateUpdater->MRUList(); };
    Host.OpenFolder = [](const QString &Folder) { return TExternalLauncher::OpenWithAssociatedProgram(Folder); };
    fEditorPanel = std::make_unique<TProfileEditorPanel>(Widgets, *fProfileEditor, std::move(Host));
    fActions->Bind(TCommand::mniEditProfile, fEditorPanel.get(), &TProfileEditorPanel::mniEditProfileClick);
    // The hooks capture the raw panel pointer, which stays valid only while fEditorPanel holds the
    // panel.
    TProfileEditorPanel *Panel = fEditorPanel.get();
    fEditorHooks.EditProfile = [Panel](const QString &Text, int ProfNum, const QStringList &ExtList) {
        Panel->EditProfile(Text, ProfNum, ExtList);
    };
    fEditorHooks.Cancel = [Panel] { Panel->btnCancelClick(); };
    fEditorHooks.HasUnsavedChanges = [Panel] { return Panel->HasUnsavedChanges(); };
}

void TfmMain::FreeEditor()
{
    // Clearing the hooks first means a late picking signal finds them unset instead of calling a
    // freed panel. The panel, built over the editor, goes before the editor.
    fEditorHooks = TEditorHooks();
    fEditorPanel.reset();
    fProfileEditor.reset();
}
