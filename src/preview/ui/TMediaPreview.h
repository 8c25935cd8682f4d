#pragma once

#include "platform/TMemoryFile.h"
#include "preview/media/TMediaKind.h"
#include "preview/media/TMediaSession.h"

#include <QObject>

class TMediaView;
class TPreviewPanels;

// The media player behind the audio and video panels: made at start-up when the
// media library answers, fed by the preview dispatcher, and freed at close. Until
// it is set up (or when the library is missing) the session has no player, so
// every media command does nothing.
class TMediaPreview : public QObject
{
    Q_OBJECT

public:
    TMediaPreview(TPreviewPanels &Panels, const TMediaSession::TShell &Shell, QObject *Parent = nullptr);

    // Creates the player; false (and nothing else changes) when the media library
    // does not start or has no audio output.
    bool SetUp();
    // The text shown when SetUp failed.
    static QString UnavailableMessage();
    void Free();
    // Plays the short silent sound that loads the library's decoders ahead of the
    // first real file, from memory, so that no copy of it is left on disk.
    void WarmUp();

    TMediaSession &Session() const { return *fSession; }
    // The dispatcher's start of an audio or video file.
    void Start(const QString &Path, TMediaKind Kind);

signals:
    void MuteToggled();
    void PlayPauseUsed();

private:
    TPreviewPanels &fPanels;
    TMediaSession *fSession;
    TMediaView *fView;
    TMemoryFile fWarmUpSound;
};
