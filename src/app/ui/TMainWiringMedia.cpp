// Media playback: the track navigation over the file list, the media keys, the
// Playback menu, and the audio and video rows of the preview.
#include "app/ui/TMainWiring.h"

#include "app/TStateUpdater.h"
#include "app/ui/TWiredWindow.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMediaKeys.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "preview/media/TMediaSession.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TMediaPreview.h"
#include "preview/ui/TPreviewHost.h"
#include "preview/ui/TTrackNavigator.h"

using TCommand = TMainCommands::TCommand;

void TMainWiring::WireMedia()
{
    TMediaSession &Session = fPreviewHost->Media().Session();
    fTrackNavigator = new TTrackNavigator(*fBrowsing, Session, *this, fWindow.Widget());
    fMediaKeys = new TMediaKeys(Session, *fTrackNavigator, fWindow.Widget());

    TWiredWindow *Window = &fWindow;
    QWidget *WindowWidget = fWindow.Widget();
    TBrowsingController *Browsing = fBrowsing;
    connect(fPreviewHost, &TPreviewHost::StatusWanted, WindowWidget, [Window](const QString &Status) {
        Window->UpdateFormCaption(Status);
    });
    connect(fPreviewHost, &TPreviewHost::MuteToggled, this, &TMainWiring::StoreMuted);
    // After play/pause the keyboard keeps working in the file list.
    connect(fPreviewHost, &TPreviewHost::PlayPauseUsed, Browsing, &TBrowsingController::FocusList);
    connect(fBrowsing, &TBrowsingController::PreviewRequested, this, &TMainWiring::DispatchMediaRow);
    fWindow.Actions().Bind(TCommand::mniPlayPause, this, &TMainWiring::mniPlayPauseClick);
}

// A selection that is not audio or video lets go of the file that played at
// once; what is audio or video plays through the preview dispatcher.
void TMainWiring::DispatchMediaRow(const QString &Path, int Row, bool IsFolder)
{
    Q_UNUSED(Row);
    TMediaSession &Session = fPreviewHost->Media().Session();
    const TTrackRowKind Kind = IsFolder ? trFolder : TrackKindOf(Path);
    if ((Kind != trAudio && Kind != trVideo) || !Session.Available()) {
        Session.SetCurrentKind(mkNoMedia);
        StopPlayback();
    }
}

void TMainWiring::mniPlayPauseClick()
{
    fPreviewHost->Media().Session().PlayPause();
    fBrowsing->FocusList();
}

void TMainWiring::StoreMuted(bool Muted)
{
    TPreferences::Current().Muted = Muted;
    TMessageService::Instance().WarnIfFailed(fState.HardenedUpdateCoreSettings());
}
