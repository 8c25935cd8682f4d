/*
 * Drives one optional VLC player for the preview: commands check Available() and forward to the
 * player, and the player's events, connected in ConnectPlayer whenever a player is set, come back
 * as signals for the view. A warm-up sound may play before the first real file; fWarmingUp and
 * fFirstPlayback keep its end or error from advancing the list or reporting a failed file. Volume
 * is kept as the bar's level, the saved user level and the level given to the player, and a
 * TVolumeCheck re-applies the level after unmuting until the player reports it. Audio tags are
 * read in background work, and only the latest Start's result is emitted.
 */
#include "preview/media/TMediaSession.h"

#include "platform/TVlcPlayer.h"
#include "preview/media/TMediaPosition.h"

#include <QFileInfo>

namespace {
// The bar level that muting lowers to; TVolumeCheck treats levels below 2 as muted.
constexpr int VolumeMinimum = 1;
const char *const CannotStop = "Cannot stop VLC from playing. You may need to manually stop it and / or Tidymoor to recover";
} // namespace

TMediaSession::TMediaSession(const TShell &Shell, std::unique_ptr<TVlcPlayer> Player, QObject *Parent)
    : QObject(Parent)
    , fShell(Shell)
    , fVolumeCheck(*this)
{
    // Goes through SetPlayer so a player given here is connected the same way as one set later.
    SetPlayer(std::move(Player));
}

TMediaSession::~TMediaSession() = default;

void TMediaSession::SetPlayer(std::unique_ptr<TVlcPlayer> Player)
{
    // Stops a pending volume check before the player changes, so its ticks do not re-apply a level
    // to the replacement or to no player.
    fVolumeCheck.Cancel();
    fPlayer = std::move(Player);
    if (fPlayer)
        ConnectPlayer();
}

void TMediaSession::ConnectPlayer()
{
    TVlcPlayer *Player = fPlayer.get();
    connect(Player, &TVlcPlayer::Opening, this, &TMediaSession::KeepAwakeWhileStarted);
    connect(Player, &TVlcPlayer::Buffering, this, &TMediaSession::KeepAwakeWhileStarted);
    connect(Player, &TVlcPlayer::Playing, this, &TMediaSession::PlayerPlaying);
    connect(Player, &TVlcPlayer::Paused, this, [this] { ShowPlaying(false); });
    connect(Player, &TVlcPlayer::Stopped, this, &TMediaSession::PlayerStopped);
    connect(Player, &TVlcPlayer::EndReached, this, &TMediaSession::PlayerEndReached);
    connect(Player, &TVlcPlayer::TimeChanged, this, &TMediaSession::PlayerTimeChanged);
    connect(Player, &TVlcPlayer::EncounteredError, this, &TMediaSession::PlayerError);
    // The Playing and TimeChanged events also let the volume check look at once instead of waiting
    // for its next tick.
    connect(Player, &TVlcPlayer::Playing, &fVolumeCheck, &TVolumeCheck::PlayerReported);
    connect(Player, &TVlcPlayer::TimeChanged, &fVolumeCheck, &TVolumeCheck::PlayerReported);
}

void TMediaSession::Start(const QString &Path, TMediaKind Kind)
{
    if (!Available())
        return;
    fCurrentKind = Kind;
    // The warm-up's own events die with its item, so its end can no longer clear the flag.
    fWarmingUp = false;
    // Any real start ends the first-playback guard, so the end of this track advances the list.
    fFirstPlayback = false;
    // Video keeps the computer awake from the start; audio does so only once the player reports
    // opening, buffering or playing.
    if (Kind == mkVideo)
        emit KeepAwakeChanged(true);
    // The bar returns to its minimum before the new item, so it does not keep showing the old
    // file's position.
    emit PositionBarMoved(PositionBarMinimum);
    fPlayer->SetItem(Path);
    fPlayer->Play();
    // Volume is applied after Play: the saved user level unless muted, together with the player's
    // own mute switch.
    ApplyVolume();
    // Cancelling here also covers video, so an earlier audio file's tags cannot arrive after this
    // file's Started.
    fTagReading.Cancel();
    if (Kind != mkAudio) {
        emit Started(Path, TAudioTags{QFileInfo(Path).fileName(), {}, {}, 0});
        return;
    }
    // TagLib reads the whole tag, which in a damaged or hostile file can be huge.
    fTagReading.Start([this, Path](quint64 Ticket) {
        const TAudioTags Tags = TAudioTags::Read(Path);
        // The result is posted back to this object's thread; the ticket check drops it if another
        // Start or a Cancel came after.
        QMetaObject::invokeMethod(this, [this, Ticket, Path, Tags] {
            if (fTagReading.IsLatest(Ticket))
                emit Started(Path, Tags);
        }, Qt::QueuedConnection);
    });
}

void TMediaSession::WarmUp(const QString &Path)
{
    // With nothing to warm up, the guard is lifted at once so the first track's end advances
    // normally.
    if (!Available() || Path.isEmpty()) {
        fFirstPlayback = false;
        return;
    }
    fWarmingUp = true;
    // The sound is a WAV file: naming its reader spares loading every other one
    // to probe it, which the first real file does when it plays.
    fPlayer->SetItem(Path, {QStringLiteral(":demux=wav")});
    fPlayer->Play();
}

void TMediaSession::SetListRepeats(bool Repeats)
{
    if (Available())
        fPlayer->SetPlayModeRepeat(Repeats);
}

void TMediaSession::PlayPause()
{
    if (!Available())
        return;
    if (fPlayer->IsPlay()) {
        if (fPlayer->CanPause())
            fPlayer->Pause();
        ShowPlaying(false);
    } else {
        fPlayer->Play();
        // The view shows what the player reports right after Play, which can still be false.
        ShowPlaying(fPlayer->IsPlay());
    }
}

bool TMediaSession::StopPlaybackAndWait(int TimeoutMs)
{
    // Without a player, or before start-up finishes, there is nothing to stop and the caller may
    // go on.
    if (!Available() || !fShell.StartupFinished())
        return true;
    // On timeout the user is warned and false returned, so callers give up what needed playback
    // stopped; the keep-awake and playing state are left unchanged.
    if (!fPlayer->Stop(TimeoutMs)) {
        emit Warning(QString::fromLatin1(CannotStop));
        return false;
    }
    emit KeepAwakeChanged(false);
    ShowPlaying(false);
    return true;
}

bool TMediaSession::PlayingOrPaused() const
{
    return Available() && (fPlayer->IsPlay() || fPlayer->IsPause());
}

qint64 TMediaSession::PositionMs() const
{
    return Available() ? fPlayer->TimeMs() : 0;
}

void TMediaSession::SkipBackward()
{
    // Back restarts the track when SkipBackRestarts allows it for the current state and position;
    // otherwise, and always without a player, the previous track is asked for.
    if (Available() && SkipBackRestarts(PlayingOrPaused(), PositionMs()))
        RestartTrack();
    else
        emit NextTrackWanted(false, trSkipButton);
}

void TMediaSession::RestartTrack()
{
    // 1 ms rather than 0: the library takes 0 for "unknown" on some inputs.
    if (Available())
        fPlayer->SetTimeMs(1);
}

void TMediaSession::Seek(int BarPosition)
{
    if (Available())
        fPlayer->SetTimeMs(TMediaPosition::SeekMs(fPlayer->LengthMs(), BarPosition, PositionBarMaximum));
}

void TMediaSession::VolumeBarChanged(int Position, bool ByMouse)
{
    // fVolumeBar always follows the bar; the player gets the level only while unmuted, and only a
    // mouse choice becomes the saved level restored later.
    fVolumeBar = Position;
    // Another level chosen meanwhile is no longer to be checked for.
    if (Position != fVolumeCheck.Level())
        fVolumeCheck.Cancel();
    if (!fMuted)
        GivePlayerVolume(Position);
    if (ByMouse)
        fSavedVolume = Position;
}

void TMediaSession::MuteAudio(bool Mute)
{
    fMuted = Mute;
    if (Mute) {
        // Example: bar at 70, mute saves 70 and drops the bar to 1; unmute puts the bar back to
        // 70.
        fSavedVolume = fVolumeBar;
        SetVolumeBar(VolumeMinimum);
    } else {
        SetVolumeBar(fSavedVolume);
    }
    // The player gets the bar's new level in both cases, and its own mute switch as well.
    GivePlayerVolume(fVolumeBar);
    // A file started while muted also had the player's own switch set.
    if (Available())
        fPlayer->SetAudioMute(Mute);
    // After unmuting the check re-applies the level until the player reports it; muting needs no
    // check.
    if (Available() && !Mute)
        fVolumeCheck.Expect(fVolumeBar);
    else
        fVolumeCheck.Cancel();
    emit MutedChanged(Mute);
}

void TMediaSession::ApplyVolume()
{
    // Each new item starts at the user's saved level, or stays at the minimum when muted; only
    // Start calls this, after checking Available().
    if (!fMuted)
        SetVolumeBar(fSavedVolume);
    GivePlayerVolume(fVolumeBar);
    fPlayer->SetAudioMute(fMuted);
}

void TMediaSession::GivePlayerVolume(int Level)
{
    if (!Available())
        return;
    // Recorded before the call, so PlayerVolume reads back what was given even when the output
    // cannot report it.
    fPlayerVolume = Level;
    fPlayer->SetAudioVolume(Level);
}

int TMediaSession::ReportedLevel() const
{
    // -1 without a player makes the volume check wait rather than re-apply.
    return Available() ? fPlayer->AudioVolume() : -1;
}

void TMediaSession::SetVolumeBar(int Position)
{
    fVolumeBar = Position;
    emit VolumeBarMoved(Position);
}

QString TMediaSession::PlaybackStatus() const
{
    if (Available() && fPlayer->IsPlay())
        return QStringLiteral("Playing");
    if (Available() && fPlayer->IsPause())
        return QStringLiteral("Paused");
    return QStringLiteral("Stopped");
}

void TMediaSession::ShowPlaying(bool Playing)
{
    emit PlayingChanged(Playing);
    emit PlaybackStatusChanged(PlaybackStatus());
}

void TMediaSession::KeepAwakeWhileStarted()
{
    // Player events during start-up, such as the warm-up's, do not keep the computer awake.
    if (fShell.StartupFinished())
        emit KeepAwakeChanged(true);
}

void TMediaSession::PlayerPlaying()
{
    KeepAwakeWhileStarted();
    ShowPlaying(true);
}

void TMediaSession::PlayerStopped()
{
    ShowPlaying(false);
    emit KeepAwakeChanged(false);
    // A warm-up stopped by the program's own stop counts as done.
    FinishWarmUp();
}

void TMediaSession::PlayerEndReached()
{
    ShowPlaying(false);
    // The warm-up's end only lifts the guard; a real track's end asks for the next track once the
    // guard is down.
    if (FinishWarmUp())
        return;
    if (!fFirstPlayback)
        emit NextTrackWanted(true, trEndReached);
}

bool TMediaSession::FinishWarmUp()
{
    if (!fWarmingUp)
        return false;
    fWarmingUp = false;
    fFirstPlayback = false;
    return true;
}

void TMediaSession::PlayerTimeChanged(qint64 Ms)
{
    // Time events before start-up finishes are ignored entirely, keep-awake included.
    if (!fShell.StartupFinished())
        return;
    KeepAwakeWhileStarted();
    // Caption and bar update only while the media panel shows and the player is playing.
    if (!fShell.MediaPanelShowing() || !fPlayer->IsPlay())
        return;
    const QString Path = fShell.CurrentItemPath();
    const qint64 Length = fPlayer->LengthMs();
    // Without a current list row the caption names "Media File".
    emit TimeCaption(TMediaPosition::Caption(Path.isEmpty() ? QStringLiteral("Media File") : Path, Ms, Length));
    emit PositionBarMoved(TMediaPosition::BarPosition(Ms, Length, PositionBarMinimum, PositionBarMaximum));
}

void TMediaSession::PlayerError()
{
    ShowPlaying(false);
    // A failing warm-up is not reported as a failed file; it only lifts the first-playback guard.
    if (!FinishWarmUp())
        emit OpenFailed(fPlayer->Item());
}
