/*
 * Wires the preview panels' media widgets to a TMediaSession in both directions: clicks and slider
 * moves become session calls, and the session's signals become icons, tool tips, tag texts and bar
 * positions. The constructor paints the initial play and mute state itself, since no session
 * signal has fired yet.
 */
#include "preview/ui/TMediaView.h"

#include "preview/media/TMediaSession.h"
#include "preview/ui/TPreviewPanels.h"
#include "preview/ui/TSingleClicks.h"
#include "preview/ui/TVideoSurface.h"

#include <QEvent>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

TMediaView::TMediaView(TMediaSession &Session, TPreviewPanels &Panels, TVideoSurface &Surface, QObject *Parent)
    : QObject(Parent)
    , fSession(Session)
    , fPanels(Panels)
    , fSurface(Surface)
{
    BindButtons();
    BindBars();
    BindSession();
    ShowPlaying(false);
    ShowMuted(fSession.Muted());
}

void TMediaView::BindButtons()
{
    QStyle *Style = fPanels.style();
    fPanels.tbSkipBackward->setIcon(Style->standardIcon(QStyle::SP_MediaSkipBackward));
    fPanels.tbStop->setIcon(Style->standardIcon(QStyle::SP_MediaStop));
    fPanels.tbSkipForward->setIcon(Style->standardIcon(QStyle::SP_MediaSkipForward));
    connect(fPanels.tbPlayPause, &QToolButton::clicked, this, &TMediaView::tbPlayPauseClick);
    connect(fPanels.tbStop, &QToolButton::clicked, this, [this] { fSession.StopPlaybackAndWait(); });
    connect(fPanels.tbSkipBackward, &QToolButton::clicked, this, [this] { fSession.SkipBackward(); });
    connect(fPanels.tbSkipForward, &QToolButton::clicked, this, [this] { fSession.SkipForward(); });
    connect(fPanels.tbMuteUnmute, &QToolButton::clicked, this, &TMediaView::tbMuteUnmuteClick);
    // A click on the video or the music backdrop toggles play and pause, as on any
    // player; a double click does nothing.
    for (QWidget *Surface : {static_cast<QWidget *>(&fSurface), fPanels.pnlJanusPanel})
        connect(new TSingleClicks(*Surface, this), &TSingleClicks::Clicked, this, &TMediaView::tbPlayPauseClick);
}

void TMediaView::BindBars()
{
    QSlider *Volume = fPanels.tbVolume;
    // A click on the groove moves the bar without pressing its handle: the mouse
    // itself tells that the user sets the level.
    Volume->installEventFilter(this);
    connect(Volume, &QSlider::sliderPressed, this, [this] { fVolumeHeld = true; });
    connect(Volume, &QSlider::sliderReleased, this, [this] { fVolumeHeld = false; });
    connect(Volume, &QSlider::valueChanged, this,
            [this](int Position) { fSession.VolumeBarChanged(Position, fVolumeHeld); });
    // Every value change of the position bar reaches tbVLCScrobberChange, including changes made
    // by setValue; the guard there tells the two apart.
    connect(fPanels.tbVLCScrobber, &QSlider::valueChanged, this, &TMediaView::tbVLCScrobberChange);
}

void TMediaView::BindSession()
{
    connect(&fSession, &TMediaSession::PlayingChanged, this, &TMediaView::ShowPlaying);
    connect(&fSession, &TMediaSession::MutedChanged, this, &TMediaView::ShowMuted);
    connect(&fSession, &TMediaSession::Started, this,
            [this](const QString &, const TAudioTags &Tags) { ShowTags(Tags); });
    connect(&fSession, &TMediaSession::PositionBarMoved, this, &TMediaView::MovePositionBar);
    connect(&fSession, &TMediaSession::VolumeBarMoved, this, &TMediaView::MoveVolumeBar);
}

void TMediaView::tbPlayPauseClick()
{
    fSession.PlayPause();
    // The button and single clicks on the video or the backdrop all arrive here, so each of them
    // emits PlayPauseUsed.
    emit PlayPauseUsed();
}

void TMediaView::tbMuteUnmuteClick()
{
    // The new state is the opposite of the session's current one. The icon changes only when the
    // session emits MutedChanged.
    fSession.MuteAudio(!fSession.Muted());
    emit MuteToggled();
}

void TMediaView::tbVLCScrobberChange(int Position)
{
    // While MovePositionBar sets the value, fPositionGuard is true, so the valueChanged this
    // causes does not seek.
    if (!fPositionGuard)
        fSession.Seek(Position);
}

void TMediaView::MovePositionBar(int Position)
{
    // setValue emits valueChanged before it returns, so the guard has to surround it. Setting the
    // value the bar already has emits nothing.
    fPositionGuard = true;
    fPanels.tbVLCScrobber->setValue(Position);
    fPositionGuard = false;
}

void TMediaView::MoveVolumeBar(int Position)
{
    // No guard here: the valueChanged this causes reaches the session with fVolumeHeld as it
    // stands, which is false unless the mouse is down on the bar.
    fPanels.tbVolume->setValue(Position);
}

void TMediaView::ShowPlaying(bool Playing)
{
    QToolButton *Button = fPanels.tbPlayPause;
    Button->setIcon(fPanels.style()->standardIcon(Playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    Button->setToolTip(Playing ? tr("Pause") : tr("Play"));
}

void TMediaView::ShowMuted(bool Muted)
{
    QToolButton *Button = fPanels.tbMuteUnmute;
    Button->setIcon(fPanels.style()->standardIcon(Muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    Button->setToolTip(Muted ? tr("Unmute") : tr("Mute"));
}

void TMediaView::ShowTags(const TAudioTags &Tags)
{
    fPanels.ledStatTitle->setText(Tags.Title);
    fPanels.ledStatArtist->setText(Tags.Artist);
    fPanels.ledStatAlbum->setText(Tags.Album);
}

bool TMediaView::eventFilter(QObject *Watched, QEvent *Event)
{
    // A press anywhere on the slider, groove included, sets the flag and a release clears it. The
    // event is always passed on, so the slider still handles it.
    if (Watched == fPanels.tbVolume && Event->type() == QEvent::MouseButtonPress)
        fVolumeHeld = true;
    else if (Watched == fPanels.tbVolume && Event->type() == QEvent::MouseButtonRelease)
        fVolumeHeld = false;
    return QObject::eventFilter(Watched, Event);
}
