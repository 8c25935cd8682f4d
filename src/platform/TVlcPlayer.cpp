#include "platform/TVlcPlayer.h"

#include "platform/TVlcLibrary.h"

#include <QFile>

#include <vlc/vlc.h>

#include <chrono>
#include <thread>

namespace {
constexpr libvlc_event_e ForwardedEvents[] = {
    libvlc_MediaPlayerOpening, libvlc_MediaPlayerBuffering,   libvlc_MediaPlayerPlaying,
    libvlc_MediaPlayerPaused,  libvlc_MediaPlayerStopped,     libvlc_MediaPlayerEndReached,
    libvlc_MediaPlayerTimeChanged, libvlc_MediaPlayerEncounteredError,
};
// A player that has ended must be stopped before it plays again; that stop is quick.
constexpr int RestartStopLimitMs = 1000;
} // namespace

TVlcPlayer::TVlcPlayer(std::shared_ptr<TVlcLibrary> Library, QObject *Parent)
    : QObject(Parent)
    , fLibrary(std::move(Library))
    , fPlayer(libvlc_media_player_new(fLibrary->Handle()))
{
    if (!fPlayer)
        throw std::runtime_error("(TVlcPlayer) The media library could not create a player");
    // Clicks and keys on the video go to our widget, not to the library.
    libvlc_video_set_mouse_input(fPlayer, 0);
    libvlc_video_set_key_input(fPlayer, 0);
    AttachEvents(true);
}

TVlcPlayer::~TVlcPlayer()
{
    Stop(RestartStopLimitMs);
    // After the detach no callback runs any more, so nothing is queued to a dead object.
    AttachEvents(false);
    libvlc_media_player_release(fPlayer);
}

void TVlcPlayer::AttachEvents(bool Attach)
{
    libvlc_event_manager_t *Events = libvlc_media_player_event_manager(fPlayer);
    for (libvlc_event_e Type : ForwardedEvents) {
        if (Attach)
            libvlc_event_attach(Events, Type, &TVlcPlayer::OnEvent, this);
        else
            libvlc_event_detach(Events, Type, &TVlcPlayer::OnEvent, this);
    }
}

// Runs on a thread of the library: it only queues.
void TVlcPlayer::OnEvent(const libvlc_event_t *Event, void *Data)
{
    auto *Self = static_cast<TVlcPlayer *>(Data);
    const quint64 Generation = Self->fGeneration.load();
    const int Type = Event->type;
    // The library reports its cache filling in dozens of steps as an item starts;
    // the first says all the owner wants to know, the rest would only keep the
    // window's thread from the news that the item plays.
    if (Type == libvlc_MediaPlayerBuffering && Self->fBufferingReported.exchange(Generation) == Generation)
        return;
    const qint64 Ms = Type == libvlc_MediaPlayerTimeChanged ? Event->u.media_player_time_changed.new_time : 0;
    QMetaObject::invokeMethod(
        Self, [Self, Generation, Type, Ms] { Self->Deliver(Generation, Type, Ms); }, Qt::QueuedConnection);
}

void TVlcPlayer::Deliver(quint64 Generation, int Type, qint64 Ms)
{
    if (Generation != fGeneration.load())
        return;
    switch (Type) {
    case libvlc_MediaPlayerOpening:
        emit Opening();
        break;
    case libvlc_MediaPlayerBuffering:
        emit Buffering();
        break;
    case libvlc_MediaPlayerPlaying:
        fState = sPlaying;
        emit Playing();
        break;
    case libvlc_MediaPlayerPaused:
        fState = sPaused;
        emit Paused();
        break;
    case libvlc_MediaPlayerStopped:
        fState = sIdle;
        emit Stopped();
        break;
    case libvlc_MediaPlayerEndReached:
        fState = sIdle;
        emit EndReached();
        if (fRepeat)
            Restart();
        break;
    case libvlc_MediaPlayerTimeChanged:
        emit TimeChanged(Ms);
        break;
    case libvlc_MediaPlayerEncounteredError:
        fState = sIdle;
        emit EncounteredError();
        break;
    }
}

bool TVlcPlayer::Usable()
{
    return !IsStuck();
}

bool TVlcPlayer::IsStuck()
{
    if (fPendingStop.valid() && fPendingStop.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        fPendingStop = {};
    return fPendingStop.valid();
}

void TVlcPlayer::SetItem(const QString &Path, const QStringList &Options)
{
    if (!Stop(RestartStopLimitMs))
        return;
    ++fGeneration;
    fItem = Path;
    libvlc_media_t *Media = nullptr;
    if (!Path.isEmpty())
        Media = libvlc_media_new_path(fLibrary->Handle(), QFile::encodeName(Path).constData());
    if (Media) {
        for (const QString &Option : Options)
            libvlc_media_add_option(Media, Option.toUtf8().constData());
    }
    libvlc_media_player_set_media(fPlayer, Media);
    if (Media)
        libvlc_media_release(Media);
}

void TVlcPlayer::Play()
{
    if (IsPause())
        Resume();
    else
        Restart();
}

void TVlcPlayer::Restart()
{
    if (fItem.isEmpty() || !Stop(RestartStopLimitMs))
        return;
    // The events of that stop are no news to the owner: a repeating item would
    // otherwise read as stopped between two rounds.
    ++fGeneration;
    fStarted = libvlc_media_player_play(fPlayer) == 0;
    if (fStarted)
        fState = sPlaying;
    else
        emit EncounteredError();
}

void TVlcPlayer::Pause()
{
    if (!Usable() || !CanPause())
        return;
    libvlc_media_player_set_pause(fPlayer, 1);
    fState = sPaused;
}

void TVlcPlayer::Resume()
{
    if (!Usable() || !IsPause())
        return;
    libvlc_media_player_set_pause(fPlayer, 0);
    fState = sPlaying;
}

bool TVlcPlayer::Stop(int LimitMs)
{
    if (!Usable())
        return false;
    fState = sIdle;
    if (!fStarted)
        return true;
    fStarted = false;
    libvlc_media_player_retain(fPlayer);
    auto Done = std::make_shared<std::promise<void>>();
    fPendingStop = Done->get_future().share();
    std::thread([Player = fPlayer, Done] {
        libvlc_media_player_stop(Player);
        libvlc_media_player_release(Player);
        Done->set_value();
    }).detach();
    // The library's stop is synchronous; waiting for it here neither spins nor runs events.
    if (fPendingStop.wait_for(std::chrono::milliseconds(LimitMs)) != std::future_status::ready)
        return false;
    fPendingStop = {};
    return true;
}

bool TVlcPlayer::CanPause() const
{
    return libvlc_media_player_can_pause(fPlayer) != 0;
}

qint64 TVlcPlayer::TimeMs() const
{
    return std::max<qint64>(libvlc_media_player_get_time(fPlayer), 0);
}

void TVlcPlayer::SetTimeMs(qint64 Ms)
{
    if (Usable())
        libvlc_media_player_set_time(fPlayer, Ms);
}

qint64 TVlcPlayer::LengthMs() const
{
    return std::max<qint64>(libvlc_media_player_get_length(fPlayer), 0);
}

void TVlcPlayer::SetAudioVolume(int Level)
{
    if (Usable())
        libvlc_audio_set_volume(fPlayer, Level);
}

int TVlcPlayer::AudioVolume() const
{
    return libvlc_audio_get_volume(fPlayer);
}

void TVlcPlayer::SetAudioMute(bool Mute)
{
    if (Usable())
        libvlc_audio_set_mute(fPlayer, Mute ? 1 : 0);
}

void TVlcPlayer::SetVideoWindow(quint32 XWindow)
{
    libvlc_media_player_set_xwindow(fPlayer, XWindow);
}
