#pragma once

#include "common/TShell.h"

// A window as the subsystems see it: playback always stops, and the test can
// read how often it was asked to and set which panel shows.
class TTestShell final : public TShell
{
public:
    int Stops = 0;
    bool ListShowing = true;

    bool StopPlaybackAndWait(int TimeoutMs) override
    {
        Stops += TimeoutMs == StopPlaybackTimeoutMs;
        return true;
    }
    void ClearThePreview(bool) override {}
    bool FileListShowing() const override { return ListShowing; }
};
