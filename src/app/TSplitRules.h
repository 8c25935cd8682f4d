#pragma once

// Sizes of the main window and of the split between its working area (left)
// and its preview area (right).
namespace TSplitRules {

constexpr int MinWindowWidth = 800;
constexpr int MinWindowHeight = 600;
constexpr int MinPanelWidth = 250;   // of either side, and of the splitter's reach
constexpr int InitialLeftWidth = 350;
constexpr int PickerLeftWidth = 540; // the key buttons need room once browsing is left

// A side dragged to (nearly) the width of the monitor snaps back so that the
// other side stays reachable.
constexpr int SnappedWidth(int Proposed, int MonitorWidth)
{
    const int Limit = MonitorWidth - MinPanelWidth;
    return Proposed > Limit - 2 ? Limit - 20 : Proposed;
}

// Leaving the browsing view widens a narrow left side; coming back keeps it.
constexpr int WidthAfterLeavingBrowsing(int Width)
{
    return Width < PickerLeftWidth ? PickerLeftWidth : Width;
}

} // namespace TSplitRules
