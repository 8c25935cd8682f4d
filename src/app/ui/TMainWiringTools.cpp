// The tools: the documents of the first idle moment and of the Help menu, the
// update check, the playlist command and the marks of notices already shown.
#include "app/TdMod.h"
#include "app/ui/TWiredWindow.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMainWiring.h"
#include "common/TAppState.h"
#include "picking/GatherCheckedFiles.h"
#include "picking/TPickerAgent.h"
#include "picking/ui/TPickingController.h"
#include "preview/ui/TPreviewHost.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TExtensionStore.h"
#include "profiles/TProfileStore.h"
#include "tools/DialogGenerator.h"
#include "tools/TCrashReporter.h"
#include "tools/TUpdateCheck.h"
#include "tools/ui/TToolsController.h"

#include <QApplication>

using TCommand = TMainCommands::TCommand;

namespace {

TPlaylistBuilder::TKind PlaylistKind(TExtType Type)
{
    // Only audio and video have their own kind; every other extension type, unknown ones included,
    // becomes Other.
    switch (Type) {
    case etAudio: return TPlaylistBuilder::TKind::Audio;
    case etVideo: return TPlaylistBuilder::TKind::Video;
    default: return TPlaylistBuilder::TKind::Other;
    }
}

} // namespace

void TMainWiring::WireTools()
{
    TdMod &Data = TdMod::Instance();
    // Each time dialog settings are saved, the writer first gets its INI file name and is then
    // flushed, in that order.
    BindDialogSettings(&Data.jvSettingsWriter, [&Data] {
        Data.SetINIFileName(Data.jvSettingsWriter);
        Data.FlushINIFile(Data.jvSettingsWriter);
    });
    TPreviewHost *Host = fPreviewHost;
    // The crash reporter is given a way to stop playback, waiting at most StopPlaybackTimeoutMs;
    // it captures the host pointer, not this.
    TCrashReporter::SetStopPlayback([Host] { Host->StopPlaybackAndWait(TShell::StopPlaybackTimeoutMs); });
    // The wiring itself serves as the controller's TToolsShell; the update checker is built with
    // the built-in address.
    fTools = new TToolsController(static_cast<TToolsShell &>(*this),
                                  new TUpdateCheck(TUpdateCheck::BuiltInAddress(), {}, fWindow.Widget()), fWindow.Widget());
    TMainActions &Actions = fWindow.Actions();
    Actions.Bind(TCommand::mniAbout, fTools, &TToolsController::mniAboutClick);
    Actions.Bind(TCommand::mniEULA, fTools, &TToolsController::mniEULAClick);
    Actions.Bind(TCommand::mniWhatsNew, fTools, &TToolsController::mniWhatsNewClick);
    Actions.Bind(TCommand::mniQuickStartGuide, fTools, &TToolsController::mniQuickStartGuideClick);
    Actions.Bind(TCommand::mniCreatePlaylist, fTools, &TToolsController::mniCreatePlaylistClick);
}

// Busy is true while any Qt modal widget is active, while the app state records a modal dialog, or
// while a file command runs.
bool TMainWiring::Busy() const
{
    // No document over another dialog, or while files are on their way.
    return QApplication::activeModalWidget() || TAppState::Instance().CurrentModalDialog
        || FileCommandRunning();
}

QList<TPlaylistBuilder::TItem> TMainWiring::GatherPlaylistItems()
{
    QList<TPlaylistBuilder::TItem> Items;
    // If gathering the checked files fails, an empty list is returned and the agent's picked files
    // are left as they are.
    if (!fPicking->GatherCheckedFiles(true))
        return Items;
    const TExtensionStore &Catalog = *fDBUpdater->ProfileStore()->ExtensionStore();
    for (const TPickedFile &File : fPickerAgent->PickedFiles()) {
        // Real folders are skipped; each file's kind comes from its extension's type in the
        // profile store's extension catalog.
        if (!IsRealFolder(File.Path))
            Items.append({File.Path, PlaylistKind(Catalog.GetExtTypeByExt(File.Ext))});
    }
    // The picked files are cleared once read, so the agent does not carry them into a later
    // command.
    fPickerAgent->SetPickedFiles({});
    return Items;
}
