// Where the tools plug into the main window: the documents of the first idle
// moment and of the Help menu, the update check, the playlist command and the
// marks of notices already shown.
#include "app/TdMod.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainActions.h"
#include "common/TAppState.h"
#include "picking/GatherCheckedFiles.h"
#include "picking/ui/TPickingController.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TExtensionStore.h"
#include "profiles/TProfileStore.h"
#include "tools/DialogGenerator.h"
#include "tools/TCrashReporter.h"
#include "tools/TUpdateCheck.h"
#include "tools/ui/TToolsController.h"

#include <QApplication>
#include <QStandardPaths>

using TCommand = TMainCommands::TCommand;

namespace {

// Audio and video types get their own playlist kinds; every other extension type, unknown ones
// included, falls to Other.
TPlaylistBuilder::TKind PlaylistKind(TExtType Type)
{
    switch (Type) {
    case etAudio: return TPlaylistBuilder::TKind::Audio;
    case etVideo: return TPlaylistBuilder::TKind::Video;
    default: return TPlaylistBuilder::TKind::Other;
    }
}

// Yields the platform's writable music folder with a trailing slash, or an empty string when the
// platform reports none, so callers never get a bare slash.
QString MusicFolder()
{
    const QString Music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    return Music.isEmpty() ? QString() : Music + QLatin1Char('/');
}

} // namespace

void TfmMain::PlugInTools()
{
    TdMod &Data = TdMod::Instance();
    // The callback first points the settings writer at the INI file and only then flushes it, so
    // the flush goes to that file.
    BindDialogSettings(&Data.jvSettingsWriter, [&Data] {
        Data.SetINIFileName(Data.jvSettingsWriter);
        Data.FlushINIFile(Data.jvSettingsWriter);
    });
    // The tools controller reaches back into the window only through these hooks: whether it must
    // wait, which files make a playlist, and where music lives.
    TToolsController::THooks Hooks;
    Hooks.Busy = [this] { return ToolsMustWait(); };
    Hooks.GatherPlaylistItems = [this] { return GatherPlaylistItems(); };
    Hooks.MusicFolder = &MusicFolder;
    TCrashReporter::SetStopPlayback([this] { StopPlayback(); });
    fTools = new TToolsController(Hooks, new TUpdateCheck(TUpdateCheck::BuiltInAddress(), {}, this), this);
    fActions->Bind(TCommand::mniAbout, fTools, &TToolsController::mniAboutClick);
    fActions->Bind(TCommand::mniEULA, fTools, &TToolsController::mniEULAClick);
    fActions->Bind(TCommand::mniWhatsNew, fTools, &TToolsController::mniWhatsNewClick);
    fActions->Bind(TCommand::mniQuickStartGuide, fTools, &TToolsController::mniQuickStartGuideClick);
    fActions->Bind(TCommand::mniCreatePlaylist, fTools, &TToolsController::mniCreatePlaylistClick);
}

// Any one of the three conditions is enough to hold the tools back.
bool TfmMain::ToolsMustWait() const
{
    // No document over another dialog, or while files are on their way.
    return QApplication::activeModalWidget() || TAppState::Instance().CurrentModalDialog
        || FileCommandRunning();
}

// Returns an empty list when the checked files cannot be gathered. Otherwise each picked file that
// is not a real folder becomes an item whose kind comes from its extension's type in the profile
// store's catalog; the picker's list is then emptied so the next command starts from nothing.
QList<TPlaylistBuilder::TItem> TfmMain::GatherPlaylistItems()
{
    QList<TPlaylistBuilder::TItem> Items;
    if (!fPicking->GatherCheckedFiles(true))
        return Items;
    const TExtensionStore &Catalog = *fDBUpdater->ProfileStore()->ExtensionStore();
    for (const TPickedFile &File : fPickerAgent->PickedFiles()) {
        if (!IsRealFolder(File.Path))
            Items.append({File.Path, PlaylistKind(Catalog.GetExtTypeByExt(File.Ext))});
    }
    fPickerAgent->SetPickedFiles({});
    return Items;
}

bool TfmMain::ShowLicenceAgreement()
{
    return fTools->ShowLicenceAgreement();
}

void TfmMain::ShowWhatsNew()
{
    fTools->ShowWhatsNew();
}

// Forwards to the controller's update check.
void TfmMain::ShowUpdateNoticeIfNewer()
{
    fTools->CheckForUpdate();
}
