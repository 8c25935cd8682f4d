#include "preview/ui/TPreviewHost.h"

#include "common/TAppState.h"
#include "preview/TMediaModes.h"
#include "preview/TPreviewHandOff.h"
#include "preview/TSystemCritical.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewPanels.h"

#include <QLabel>

TPreviewHost::TPreviewHost(QObject *Parent)
    : QObject(Parent)
    , fPanels(new TPreviewPanels)
    , fDispatcher(new TPreviewDispatcher(*fPanels, this))
    , fHandOff(new TPreviewHandOff(this))
{
    fDispatcher->Hooks().ShowPanel = [this](QWidget *Panel) { emit PanelWanted(Panel); };
    fDispatcher->Hooks().StopPlaybackAndWait = [this](int TimeoutMs) { return StopPlaybackAndWait(TimeoutMs); };
    connect(fHandOff, &TPreviewHandOff::Dispatch, fDispatcher, &TPreviewDispatcher::ActOnSelected);
}

// The panels belong to the window's layout by now, which frees them.
TPreviewHost::~TPreviewHost() = default;

void TPreviewHost::ShowPanel(QWidget *Panel, int AlbumMode, bool RepeatMedia)
{
    Q_ASSERT(fPanels->Panels().contains(Panel));
    const bool Video = Panel == fPanels->pnlPreviewVLCVideo;
    const bool Audio = Panel == fPanels->pnlPreviewVLCAudio;
    const TMediaModes Modes{AlbumMode, RepeatMedia};
    if (Audio)
        fPanels->pnlMusicMode->setText(Modes.MusicModeCaption());
    if (Video || Audio) {
        if (TAppState::Instance().VLCAvailable)
            SetMediaListRepeats(Modes.ListRepeats(Video));
    } else {
        TSystemCritical::Instance().SetIsCritical(false);
    }
    for (QWidget *Control : fPanels->MediaControls())
        Control->setEnabled(Video || Audio);
    SetAudioAnimation(Audio);
    fPanels->BringToFront(Panel);
}

void TPreviewHost::ClearThePreview(bool ShowNoHandler)
{
    fDispatcher->ClearThePreview(ShowNoHandler);
}

bool TPreviewHost::StopPlaybackAndWait(int TimeoutMs)
{
    Q_UNUSED(TimeoutMs);
    return true; // nothing plays until the media player is built
}

void TPreviewHost::RestoreMediaSettings()
{
    // The music-player backdrop and the mute state come with the media player.
}

void TPreviewHost::SetUpMediaPlayer()
{
    // The player comes with media playback; VLCAvailable stays false until then.
}

void TPreviewHost::FreeMediaPlayer()
{
}

void TPreviewHost::StartWorkers()
{
    fHandOff->Release();
}

void TPreviewHost::StopWorkers()
{
    fHandOff->Hold();
}

void TPreviewHost::SetAudioAnimation(bool Running)
{
    Q_UNUSED(Running);
}

void TPreviewHost::SetMediaListRepeats(bool Repeats)
{
    Q_UNUSED(Repeats);
}
