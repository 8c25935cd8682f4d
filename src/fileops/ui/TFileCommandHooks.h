#pragma once

#include "common/TShellHooks.h"

#include <functional>

// What the delete, rename, undo and empty-trash commands need from the main
// window; the window fills these in, tests may leave the defaults.
struct TFileCommandHooks : TShellHooks
{
    // Told when a command cannot start because a batch is running.
    static constexpr const char *WaitForBatch =
        "Files are being moved or copied. Please try again once that operation has finished.";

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
