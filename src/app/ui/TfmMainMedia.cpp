// Where media playback plugs into the main window: the track navigation over the
// file list, the media keys, the Playback menu, and the audio and video rows of
// the preview.
#include "app/ui/TfmMain.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMediaKeys.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "picking/TProfileMatch.h"
#include "preview/media/TMediaSession.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TMediaPreview.h"
#include "preview/ui/TPreviewHost.h"
#include "preview/ui/TTrackNavigator.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TExtensionStore.h"
#include "profiles/TProfileStore.h"

using TCommand = TMainCommands::TCommand;

void TfmMain::PlugInMedia()
{
    TMediaSession &Session = fPreviewHost->Media().Session();
    fTrackNavigator = new TTrackNavigator(*fBrowsing, Session, this);
    TTrackNavigator::THooks &Hooks = fTrackNavigator->Hooks();
    Hooks.Browsing = [this] { return fLeftPanelShowing == fWorking->pnlMasterFolderList; };
    Hooks.KindOf = [this](const QString &Path) { return TrackKindOf(Path); };
    Hooks.AlbumMode = [this] { return static_cast<TAlbumMode>(AlbumMode()); };
    Hooks.Repeat = [this] { return RepeatMedia(); };
    fMediaKeys = new TMediaKeys(Session, *fTrackNavigator, this);

    fPreviewHost->SetCurrentItemPath([this] { return fBrowsing->CurrentListItem(); });
    connect(fPreviewHost, &TPreviewHost::StatusWanted, this, &TfmMain::UpdateFormCaption);
    connect(fPreviewHost, &TPreviewHost::MuteToggled, this, &TfmMain::StoreMuted);
    connect(fPreviewHost, &TPreviewHost::PlayPauseUsed, this, &TfmMain::FocusFileList);
    connect(fBrowsing, &TBrowsingController::PreviewRequested, this, &TfmMain::DispatchMediaRow);
    fActions->Bind(TCommand::mniPlayPause, this, &TfmMain::mniPlayPauseClick);
}

TTrackRowKind TfmMain::TrackKindOf(const QString &Path) const
{
    const TExtType Type = fDBUpdater->ProfileStore()->ExtensionStore()->GetExtTypeByExt(TProfileMatch::ExtensionOf(Path));
    return Type == etAudio ? trAudio : Type == etVideo ? trVideo : trOther;
}

// A selection that is not audio or video lets go of the file that played at
// once; what is audio or video plays through the preview dispatcher.
void TfmMain::DispatchMediaRow(const QString &Path, int Row, bool IsFolder)
{
    Q_UNUSED(Row);
    TMediaSession &Session = fPreviewHost->Media().Session();
    const TTrackRowKind Kind = IsFolder ? trFolder : TrackKindOf(Path);
    if ((Kind != trAudio && Kind != trVideo) || !Session.Available()) {
        Session.SetCurrentKind(mkNoMedia);
        StopPlayback();
    }
}

void TfmMain::mniPlayPauseClick()
{
    fPreviewHost->Media().Session().PlayPause();
    FocusFileList();
}

// After play/pause the keyboard keeps working in the file list.
void TfmMain::FocusFileList()
{
    QWidget *List = fBrowsing->Widgets().jamFiles;
    if (fWorking->pnlMasterFolderList->isVisible() && fWorking->pnlMasterFolderList->isEnabled()
        && List->focusPolicy() != Qt::NoFocus)
        List->setFocus(Qt::OtherFocusReason);
}

void TfmMain::StoreMuted(bool Muted)
{
    TPreferences::Current().Muted = Muted;
    const QString Error = SaveCoreSettings();
    if (!Error.isEmpty())
        TMessageService::Instance().Warn(Error);
}

void TfmMain::SetMediaKeysTrapped(bool Trapped)
{
    if (Trapped)
        fMediaKeys->Install();
    else
        fMediaKeys->Remove();
}
