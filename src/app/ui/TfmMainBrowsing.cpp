// Where the browsing pane plugs into the main window: its controls go into the
// folder-list panel and the address strip, its commands onto the window's actions.
#include "app/ui/TfmMain.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TProfileStore.h"

#include <QFileInfo>

using TCommand = TMainCommands::TCommand;

// Builds the browsing controller over the folder-list panel and the address strip, which is looked
// up by its object name. It then routes the controller's requests to the window and binds the
// browsing menu and tool commands to its click handlers. fWorking and fActions must already exist
// when this runs.
void TfmMain::PlugInBrowsing()
{
    fBrowsing = new TBrowsingController(
        TBrowsingWidgets::Build(fWorking->pnlMasterFolderList,
                                findChild<QWidget *>(QStringLiteral("pnlAddrBarAndCheckCount"))),
        *this, this);
    connect(fBrowsing, &TBrowsingController::BusyChanged, this, &TfmMain::ChangeMenuAndButtonStatus);
    // The lambda reads fDBUpdater each time it is called, not when it is set, so it only needs the
    // profile store to exist by the first lookup.
    fBrowsing->Hooks().ExtTypeOf = [this](const QString &Ext) {
        return fDBUpdater->ProfileStore()->ExtensionStore()->GetExtTypeByExt(Ext);
    };
    connect(fBrowsing, &TBrowsingController::ClearPreviewRequested, this, &TfmMain::ClearThePreview);

    // A list request fires the window's action, so it runs the same handler as the menu or tool
    // bar command.
    const auto Trigger = [this](TCommand Command) { return [this, Command] { fActions->Action(Command)->trigger(); }; };
    connect(fBrowsing, &TBrowsingController::MoveRequested, this, Trigger(TCommand::actMove));
    connect(fBrowsing, &TBrowsingController::CopyRequested, this, Trigger(TCommand::actCopy));
    connect(fBrowsing, &TBrowsingController::RenameRequested, this, Trigger(TCommand::actRename));
    // Delete passes its flag through the action's data: 1 means for good, 0 means to the trash.
    // The actDelete handler reads the flag and resets it to 0, so a Shift+Del applies to this one
    // trigger only.
    connect(fBrowsing, &TBrowsingController::DeleteRequested, this, [this](bool Permanently) {
        fActions->Action(TCommand::actDelete)->setData(Permanently ? 1 : 0); // the action's tag
        fActions->Action(TCommand::actDelete)->trigger();
    });

    fActions->Bind(TCommand::actGoUp, fBrowsing, &TBrowsingController::btnGoUpClick);
    fActions->Bind(TCommand::mniRefresh, fBrowsing, &TBrowsingController::mniRefreshClick);
    fActions->Bind(TCommand::SelectAll, fBrowsing, &TBrowsingController::SelectAllClick);
    fActions->Bind(TCommand::UnselectAll, fBrowsing, &TBrowsingController::UnselectAllClick);
    fActions->Bind(TCommand::mniCheckAllSelected, fBrowsing, &TBrowsingController::mniCheckAllSelectedClick);
    fActions->Bind(TCommand::mniSelectForDragDrop, fBrowsing, &TBrowsingController::mniSelectForDragDropClick);
    fActions->Bind(TCommand::OpenaCommandWindowintheCurrentDirectory1, fBrowsing,
                   &TBrowsingController::OpenaCommandWindowintheCurrentDirectory1Click);
}

// Only the file name is kept, since the row is unknown until the list settles. For example,
// "/a/b/photo.jpg" keeps "photo.jpg", and its row is looked up once listing is done.
void TfmMain::SelectWhenListed(const QString &Path)
{
    fBrowsing->WhenListSettled([this, Name = QFileInfo(Path).fileName()] {
        fBrowsing->SelectRow(fBrowsing->Model().RowOfName(Name));
    });
}
