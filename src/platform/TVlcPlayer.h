#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <future>
#include <memory>

class TVlcLibrary;
struct libvlc_event_t;
struct libvlc_media_player_t;

// A libvlc 3 player holding at most one item, with the events of the library
// delivered as signals on the owner's thread in the order they happened. The
// library raises its events on its own threads; the callback only queues them, so
// every signal, every state change and every call into libvlc happens on the
// owner's thread, except the stop that runs on a worker so that a hung stop can be
// abandoned. Events that belong to an item that was replaced are dropped.
class TVlcPlayer : public QObject
{
    Q_OBJECT

public:
    explicit TVlcPlayer(std::shared_ptr<TVlcLibrary> Library, QObject *Parent = nullptr);
    ~TVlcPlayer() override;

    // Replaces the one item (stopping what plays). Empty clears it. Options are
    // the item's own libvlc options (":demux=wav"), fixed by the caller.
    void SetItem(const QString &Path, const QStringList &Options = {});
    QString Item() const { return fItem; }
    // Repeat: the item starts again when it ends; normal: it plays once.
    void SetPlayModeRepeat(bool Repeat) { fRepeat = Repeat; }
    bool PlayModeRepeat() const { return fRepeat; }

    // Resumes when paused, otherwise starts the item from the beginning.
    void Play();
    void Pause();
    void Resume();
    // Stops and waits for it at most LimitMs; false when the library did not stop
    // in time. Such a stop is left to finish on its worker, and the player refuses
    // every command until it has.
    bool Stop(int LimitMs);
    bool IsStuck();

    bool IsPlay() const { return fState == sPlaying; }
    bool IsPause() const { return fState == sPaused; }
    bool CanPause() const;

    qint64 TimeMs() const;
    void SetTimeMs(qint64 Ms);
    qint64 LengthMs() const;
    void SetAudioVolume(int Level);
    int AudioVolume() const;
    void SetAudioMute(bool Mute);
    // The native window (an X11 window id) that shows the video.
    void SetVideoWindow(quint32 XWindow);

signals:
    void Opening();
    // Once per item as it starts, however often the library reports its cache.
    void Buffering();
    void Playing();
    void Paused();
    void Stopped();
    void EndReached();
    void TimeChanged(qint64 Ms);
    // The item could not be opened or played.
    void EncounteredError();

private:
    enum TState { sIdle, sPlaying, sPaused };

    static void OnEvent(const libvlc_event_t *Event, void *Data);
    void AttachEvents(bool Attach);
    void Deliver(quint64 Generation, int Type, qint64 Ms);
    void Restart();
    bool Usable();

    std::shared_ptr<TVlcLibrary> fLibrary;
    libvlc_media_player_t *fPlayer;
    QString fItem;
    bool fRepeat = false;
    TState fState = sIdle;
    // Played since the last stop. The library's own state cannot tell: play sets
    // none until its input thread reports, and an ended or failed item still holds
    // that thread, which only a stop lets go of.
    bool fStarted = false;
    // Bumped whenever the item is replaced; read by the callback so that queued
    // events of an older item are recognised.
    std::atomic<quint64> fGeneration{0};
    // The generation whose first Buffering went to the owner.
    std::atomic<quint64> fBufferingReported{~quint64(0)};
    std::shared_future<void> fPendingStop;
};
