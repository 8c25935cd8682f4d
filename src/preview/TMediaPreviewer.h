#pragma once

#include <QString>

// What the preview dispatcher needs from the media player. The media subsystem
// implements it; without one, audio and video get the no-player explanation.
class TMediaPreviewer
{
public:
    virtual ~TMediaPreviewer() = default;

    // False when the player could not be set up at start-up.
    virtual bool IsAvailable() const = 0;
    // Called with the audio or video panel already showing: reads the tags,
    // starts playing Path and applies volume, mute and album mode.
    virtual void Start(const QString &Path, bool IsVideo) = 0;
    // Stops playback and waits up to TimeoutMs; false when it did not stop.
    virtual bool StopPlaybackAndWait(int TimeoutMs) = 0;
};
