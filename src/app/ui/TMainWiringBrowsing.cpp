// The browsing pane: its controls are the folder-list panel and the address
// strip, its commands go onto the window's actions.
#include "app/ui/TMainWiring.h"

#include "app/ui/TWiredWindow.h"
#include "app/ui/TFirstRowsReport.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "fileops/THistoryLog.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TPreviewHost.h"

#include <QFileInfo>

using TCommand = TMainCommands::TCommand;

// The browsing controller is built on the folder-list panel and the address strip, found by object
// name under the window widget.
void TMainWiring::WireBrowsing()
{
    fBrowsing = new TBrowsingController(
        TBrowsingWidgets::Build(fWindow.WorkingPanels().pnlMasterFolderList,
                                fWindow.Widget()->findChild<QWidget *>(QStringLiteral("pnlAddrBarAndCheckCount"))),
        static_cast<const TPreviewShell &>(*this), static_cast<TShell &>(*this), fWindow.Widget());
    // Needs the controller's list view and model, so it can only come after the controller exists.
    TFirstRowsReport::InstallIfWanted(*fBrowsing->Widgets().jamFiles, fBrowsing->Model());
    // The window widget is the context of these connections, so Qt drops the lambdas when that
    // widget goes away.
    TWiredWindow *Window = &fWindow;
    connect(fBrowsing, &TBrowsingController::BusyChanged, fWindow.Widget(),
            [Window](bool Busy) { Window->ChangeMenuAndButtonStatus(Busy); });
    connect(fBrowsing, &TBrowsingController::ClearPreviewRequested, fPreviewHost, &TPreviewHost::ClearThePreview);
    connect(fBrowsing, &TBrowsingController::HistoryNote, this, [](const QString &Text, bool Success) {
        AddToHistoryLog(Text, QStringLiteral("FOLDER"), Success, true);
    });

    TMainActions &Actions = fWindow.Actions();
    // Actions is captured by reference only while connecting; each returned lambda keeps its
    // QAction pointer by value, so it never refers to this local.
    const auto Trigger = [&Actions](TCommand Command) {
        return [Action = Actions.Action(Command)] { Action->trigger(); };
    };
    // Move, copy and rename requests from the list trigger the window's own actions, so they run
    // the same guarded handlers as the menu and the shortcuts.
    connect(fBrowsing, &TBrowsingController::MoveRequested, this, Trigger(TCommand::actMove));
    connect(fBrowsing, &TBrowsingController::CopyRequested, this, Trigger(TCommand::actCopy));
    connect(fBrowsing, &TBrowsingController::RenameRequested, this, Trigger(TCommand::actRename));

    // Each Bind marks the command bound and reapplies the enabling, so these commands become
    // usable only from here on.
    Actions.Bind(TCommand::actGoUp, fBrowsing, &TBrowsingController::btnGoUpClick);
    Actions.Bind(TCommand::mniRefresh, fBrowsing, &TBrowsingController::mniRefreshClick);
    Actions.Bind(TCommand::SelectAll, fBrowsing, &TBrowsingController::SelectAllClick);
    Actions.Bind(TCommand::UnselectAll, fBrowsing, &TBrowsingController::UnselectAllClick);
    Actions.Bind(TCommand::mniCheckAllSelected, fBrowsing, &TBrowsingController::mniCheckAllSelectedClick);
    Actions.Bind(TCommand::mniSelectForDragDrop, fBrowsing, &TBrowsingController::mniSelectForDragDropClick);
    Actions.Bind(TCommand::OpenaCommandWindowintheCurrentDirectory1, fBrowsing,
                 &TBrowsingController::OpenaCommandWindowintheCurrentDirectory1Click);
}

void TMainWiring::SelectWhenListed(const QString &Path)
{
    // Only the file name is kept: "/a/b/song.mp3" becomes "song.mp3", and the row is looked up by
    // that name once the listing has settled, in whichever folder is listed then.
    fBrowsing->WhenListSettled([this, Name = QFileInfo(Path).fileName()] {
        fBrowsing->SelectRow(fBrowsing->Model().RowOfName(Name));
    });
}
