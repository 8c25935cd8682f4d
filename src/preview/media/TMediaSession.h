#pragma once

#include "platform/TVlcPlayer.h"
#include "preview/media/MoveToPrevNextTrack.h"
#include "preview/media/TAudioTags.h"
#include "preview/media/TMediaKind.h"
#include "preview/TLatestWork.h"
#include "preview/media/TVolumeCheck.h"

#include <QObject>

#include <memory>


// Media playback behind the preview's transport controls: play and pause, stop,
// skipping, the position bar, volume and mute, the first-playback warm-up and the
// player's events. Without a player every command does nothing and stopping
// succeeds. The view only forwards the user's input and shows the signals.
class TMediaSession : public QObject, private TVolumeCheck::TLevel
{
    Q_OBJECT

public:
    // What the session asks of the program around it.
    class TShell
    {
    public:
        virtual ~TShell() = default;
        virtual bool StartupFinished() const = 0;
        // The path of the file list's current row; empty when there is none.
        virtual QString CurrentItemPath() const = 0;
        virtual bool MediaPanelShowing() const = 0;
    };

    static constexpr int StopLimitMs = 5000;
    static constexpr int PositionBarMinimum = 1;
    static constexpr int PositionBarMaximum = 100;

    // Player may be null: media playback is then not available.
    explicit TMediaSession(const TShell &Shell, std::unique_ptr<TVlcPlayer> Player = nullptr,
                           QObject *Parent = nullptr);
    ~TMediaSession() override;

    // Takes the player made at start-up, or frees it (null) at close.
    void SetPlayer(std::unique_ptr<TVlcPlayer> Player);

    bool Available() const { return fPlayer != nullptr; }
    TVlcPlayer *Player() const { return fPlayer.get(); }

    // The dispatcher's start of a selected audio or video file.
    void Start(const QString &Path, TMediaKind Kind);
    // Plays the warm-up sound once; the end of the first track does not advance
    // album mode until it has finished or failed.
    void WarmUp(const QString &Path);
    bool FirstPlayback() const { return fFirstPlayback; }
    TMediaKind CurrentKind() const { return fCurrentKind; }
    void SetCurrentKind(TMediaKind Kind) { fCurrentKind = Kind; }
    void SetListRepeats(bool Repeats);

    void PlayPause();
    bool StopPlaybackAndWait(int TimeoutMs = StopLimitMs);
    void SkipBackward();
    void SkipForward() { emit NextTrackWanted(true, trSkipButton); }
    // Starts the current track again from its beginning.
    void RestartTrack();
    bool PlayingOrPaused() const;
    qint64 PositionMs() const;
    // The user moved the position bar.
    void Seek(int BarPosition);

    // The volume bar moved; ByMouse marks a level the user chose, which new
    // playback and unmuting return to.
    void VolumeBarChanged(int Position, bool ByMouse);
    int SavedVolume() const { return fSavedVolume; }
    int VolumeBar() const { return fVolumeBar; }
    bool Muted() const { return fMuted; }
    // The level last given to the player (outputs without a mixer cannot report it).
    int PlayerVolume() const { return fPlayerVolume; }
    // Mutes by lowering the level to the minimum, so that the level shown is the
    // level heard; unmuting returns to the level before, and checks that the
    // player took it.
    void MuteAudio(bool Mute);

    // "Playing", "Paused" or "Stopped", as the desktop's media widget wants it.
    QString PlaybackStatus() const;

signals:
    void PlayingChanged(bool Playing);
    void MutedChanged(bool Muted);
    void VolumeBarMoved(int Position);
    void PositionBarMoved(int Position);
    void TimeCaption(const QString &Text);
    // A file started; video files carry only their name as the title. An audio
    // file's tags are read off the UI thread, so this comes once they are read.
    void Started(const QString &Path, const TAudioTags &Tags);
    void NextTrackWanted(bool Forward, TTrackReason Reason);
    void OpenFailed(const QString &Path);
    void PlaybackStatusChanged(const QString &Status);
    // The computer is to stay awake (video, or audio playing) or may sleep again.
    void KeepAwakeChanged(bool Critical);
    // Something the user must hear of.
    void Warning(const QString &Text);

private:
    void ConnectPlayer();
    void KeepAwakeWhileStarted();
    void PlayerPlaying();
    void PlayerStopped();
    void PlayerEndReached();
    void PlayerTimeChanged(qint64 Ms);
    void PlayerError();
    // True when what ended was the warm-up sound.
    bool FinishWarmUp();
    void ApplyVolume();
    void GivePlayerVolume(int Level);
    void SetVolumeBar(int Position);
    void ShowPlaying(bool Playing);
    int ReportedLevel() const override;
    void ApplyLevel(int Level) override { GivePlayerVolume(Level); }

    std::unique_ptr<TVlcPlayer> fPlayer;
    TLatestWork fTagReading{1};
    const TShell &fShell;
    TVolumeCheck fVolumeCheck;
    TMediaKind fCurrentKind = mkNoMedia;
    bool fFirstPlayback = true;
    bool fWarmingUp = false;
    int fSavedVolume = 100;
    int fVolumeBar = 100;
    int fPlayerVolume = 100;
    bool fMuted = false;
};
