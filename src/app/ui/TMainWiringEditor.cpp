// The profile editor: its panel switches the window's view, the menu command
// opens it, and the pickers open and cancel it directly.
#include "app/ui/TMainWiring.h"

#include "app/TStateUpdater.h"
#include "app/ui/TWiredWindow.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "picking/TPickerAgent.h"
#include "preview/TExternalLauncher.h"
#include "profiles/TProfileEditor.h"
#include "profiles/ui/TProfileEditorPanel.h"

using TCommand = TMainCommands::TCommand;

// The profile editor works on the database updater, so fDBUpdater must exist before this runs. The
// panel gets its widgets from the working panels, among them a pointer to the edited-profile
// field, and asks the window through its signals to switch the left panel between the editor and
// the folder list.
void TMainWiring::WireEditor()
{
    fProfileEditor = std::make_unique<TProfileEditor>(*fDBUpdater);
    TWorkingPanels &Left = fWindow.WorkingPanels();
    const TEditorWidgets Widgets{Left.pnlEditProfile, Left.lblEditProfile, Left.edtProfileName, Left.cboxKeys,
                                 Left.btnAddExtension, Left.btnAddFolder,  Left.btnDone,        Left.btnDelProfile,
                                 Left.floExtensions,  Left.floFolders,     &Left.EditedProfile};
    fEditorPanel = std::make_unique<TProfileEditorPanel>(Widgets, *fProfileEditor,
                                                         static_cast<TEditorShell &>(*this));
    TWiredWindow *Window = &fWindow;
    QWidget *WindowWidget = fWindow.Widget();
    // The window widget is the context object, so the connection ends when that widget is
    // destroyed.
    connect(fEditorPanel.get(), &TProfileEditorPanel::ShowWanted, WindowWidget,
            [Window] { Window->SetVisiblePanelForPicking(Window->WorkingPanels().pnlEditProfile); });
    connect(fEditorPanel.get(), &TProfileEditorPanel::BrowsingWanted, WindowWidget,
            [Window] { Window->SetVisiblePanelForPicking(Window->WorkingPanels().pnlMasterFolderList); });
    fWindow.Actions().Bind(TCommand::mniEditProfile, fEditorPanel.get(), &TProfileEditorPanel::mniEditProfileClick);
}

bool TMainWiring::ProfileEditorHasUnsavedChanges() const
{
    // False before WireEditor has run or after FreeAtClose has reset the panel.
    return fEditorPanel && fEditorPanel->HasUnsavedChanges();
}

bool TMainWiring::MovingOrCopying() const
{
    // False when no picker agent exists; otherwise true for every picker state except mcNeither.
    return fPickerAgent && fPickerAgent->MovingOrCopying() != TPickerAgentMoveOrCopySet::mcNeither;
}

QStringList TMainWiring::RecentFolders() const
{
    return fState.MRUList();
}

void TMainWiring::RemoveRows(QWidget *FlowPanel)
{
    // The "EditProfile" name is passed to the window unchanged; the window decides which
    // components of the flow panel it removes.
    fWindow.RemoveComponents(FlowPanel, QStringLiteral("EditProfile"));
}

QString TMainWiring::OpenFolder(const QString &Folder)
{
    // The launcher's result string is returned unchanged.
    return TExternalLauncher::OpenWithAssociatedProgram(Folder);
}
