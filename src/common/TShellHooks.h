#pragma once

#include <functional>

// What a command that touches files needs from the window it runs in: playback
// must let go of the file, the preview must drop it, and the menus must show that
// a command is busy. The window fills these in once for every subsystem; tests
// may keep the defaults.
struct TShellHooks
{
    // How long every command that changes files gives playback to stop.
    static constexpr int StopPlaybackTimeoutMs = 5000;

    // Stops media playback and waits up to TimeoutMs; false when it did not stop.
    std::function<bool(int TimeoutMs)> StopPlaybackAndWait = [](int) { return true; };
    std::function<void(bool ShowNoHandler)> ClearThePreview = [](bool) {};
    // Greys out (true) or restores (false) the menus and buttons while a command works.
    std::function<void(bool Busy)> ChangeMenuAndButtonStatus = [](bool) {};

    // The stop every file command makes first; false: leave the file alone.
    bool StopPlayback() const { return StopPlaybackAndWait(StopPlaybackTimeoutMs); }
};
