#pragma once

// What a subsystem that touches files asks of the window it runs in, and needs
// done before it goes on: playback must let go of the file, the preview must drop
// it. The window implements it and hands itself to the subsystems it builds.
class TShell
{
public:
    // How long every command that changes files gives playback to stop.
    static constexpr int StopPlaybackTimeoutMs = 5000;

    virtual ~TShell() = default;

    // Stops media playback and waits up to TimeoutMs; false when it did not stop.
    virtual bool StopPlaybackAndWait(int TimeoutMs) = 0;
    virtual void ClearThePreview(bool ShowNoHandler) = 0;
    // The file list is the panel showing in the window's working half.
    virtual bool FileListShowing() const = 0;

    // The stop every file command makes first; false: leave the file alone.
    bool StopPlayback() { return StopPlaybackAndWait(StopPlaybackTimeoutMs); }
};
