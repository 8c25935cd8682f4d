#pragma once

#include "platform/TMemoryFile.h"
#include "preview/media/TMediaKind.h"
#include "preview/media/TMediaSession.h"

#include <QObject>

#include <memory>

class QThread;
class TVlcLibrary;

class TMediaView;
class TPreviewPanels;

// The media player behind the audio and video panels. The media library starts on
// a worker once the window has shown its first rows (or earlier, when a file wants
// playing), so that neither the start-up nor the UI thread wait for its plugins;
// the player is made when it answers. Until then (or when the library is missing)
// the session has no player, so every media command does nothing. The warm-up
// sound, which loads the decoders and the sound output, waits until audio or video
// is near: most of the library's memory is those.
class TMediaPreview : public QObject
{
    Q_OBJECT

public:
    TMediaPreview(TPreviewPanels &Panels, const TMediaSession::TShell &Shell, QObject *Parent = nullptr);
    ~TMediaPreview() override;

    // Starts the library on a worker, once per run.
    void SetUpInBackground();
    // Plays the warm-up sound once the library is there, unless a file has been
    // played already (it warmed the player itself). Once per run.
    void WarmUpWhenReady();
    bool WarmUpDue() const { return !fWarmUpWanted && !fPlayedAny; }
    // False only once the library failed to start: until it has answered, a file
    // counts as playable and waits for it.
    bool MayBeAvailable() const { return fSetUp != suFailed; }
    // The text shown when the set-up failed.
    static QString UnavailableMessage();
    void Free();

    TMediaSession &Session() const { return *fSession; }
    // The dispatcher's start of an audio or video file; kept until the player is there.
    void Start(const QString &Path, TMediaKind Kind);

signals:
    void MuteToggled();
    void PlayPauseUsed();
    // The library answered: Ready (the player is there) or not; Waiting is the file
    // that asked for playback meanwhile (empty for none).
    void SetUpFinished(bool Ready, const QString &Waiting);

private:
    enum TSetUp { suNotStarted, suStarting, suReady, suFailed };

    void LibraryStarted(const std::shared_ptr<TVlcLibrary> &Library);
    // Plays the short silent sound that loads the library's decoders ahead of the
    // first real file, from memory, so that no copy of it is left on disk.
    void WarmUp();
    void WaitForStarter();

    TPreviewPanels &fPanels;
    TMediaSession *fSession;
    TMediaView *fView;
    TMemoryFile fWarmUpSound;
    TSetUp fSetUp = suNotStarted;
    QThread *fStarter = nullptr;
    QString fWaitingPath;
    TMediaKind fWaitingKind = mkNoMedia;
    bool fWarmUpWanted = false;
    bool fPlayedAny = false;
};
