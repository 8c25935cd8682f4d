#pragma once

#include <QObject>

class TAudioTags;
class TMediaSession;
class TPreviewPanels;
class TVideoSurface;

// Binds the media controls of the preview area to the media session: buttons and
// bars forward the user's input, the session's signals update what shows. The
// position bar is moved by playback under a guard, so that time updates never
// seek; the volume bar remembers whether the mouse holds it or clicks it.
class TMediaView : public QObject
{
    Q_OBJECT

public:
    TMediaView(TMediaSession &Session, TPreviewPanels &Panels, TVideoSurface &Surface, QObject *Parent = nullptr);

signals:
    // The user toggled mute; the setting is to be stored.
    void MuteToggled();
    // Play/pause was used from a control; the keyboard goes back to the file list.
    void PlayPauseUsed();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BindButtons();
    void BindBars();
    void BindSession();
    void tbPlayPauseClick();
    void tbMuteUnmuteClick();
    void tbVLCScrobberChange(int Position);
    void ShowPlaying(bool Playing);
    void ShowMuted(bool Muted);
    void ShowTags(const TAudioTags &Tags);
    void MovePositionBar(int Position);
    void MoveVolumeBar(int Position);

    TMediaSession &fSession;
    TPreviewPanels &fPanels;
    TVideoSurface &fSurface;
    bool fVolumeHeld = false;
    bool fPositionGuard = false;
};
