#pragma once

#include <functional>

// What the delete, rename, undo and empty-trash commands need from the main
// window; the window fills these in, tests may leave the defaults.
struct TFileCommandHooks
{
    // Told when a command cannot start because a batch is running.
    static constexpr const char *WaitForBatch =
        "Files are being moved or copied. Please try again once that operation has finished.";

    // Stops media playback so nothing holds a file open; false when it could not.
    std::function<bool(int TimeoutMs)> StopPlaybackAndWait = [](int) { return true; };
    std::function<void(bool ShowNoHandler)> ClearThePreview = [](bool) {};
    // Greys out (true) or restores (false) the menus and buttons while a command works.
    std::function<void(bool Busy)> ChangeMenuAndButtonStatus = [](bool) {};
    // The file list is the view showing in the left area.
    std::function<bool()> FileListShowing = [] { return true; };
    // A batch of file operations is running (a move, a copy or an undo).
    std::function<bool()> Transporting = [] { return false; };
    // Marks the window's batch as running (true) or over (false); the window
    // takes no other command meanwhile.
    std::function<void(bool Running)> SetTransporting = [](bool) {};
    // Asks the idle processing to give the focus back to the window and the file list.
    std::function<void()> ReturnFocus = [] {};
};
