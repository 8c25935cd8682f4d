#pragma once

#include <atomic>

// The user's request to stop the running batch of file operations. The progress
// window's Cancel sets it, the batch reads it before each file (from its worker
// thread), and the idle processing clears it once the batch is over.
class TCancelRequest
{
public:
    static void Request() { fRequested.store(true); }
    static void Reset() { fRequested.store(false); }
    static bool IsRequested() { return fRequested.load(); }

    // While a batch runs on its worker thread the main thread goes idle, so the
    // idle processing may drop only a request that no batch is there to take up.
    static void BatchStarted() { ++fRunningBatches; }
    static void BatchEnded() { --fRunningBatches; }
    static bool IsUnclaimed() { return fRequested.load() && fRunningBatches.load() == 0; }
    static void DropUnclaimed()
    {
        if (fRunningBatches.load() == 0)
            Reset();
    }

private:
    static inline std::atomic<bool> fRequested{false};
    static inline std::atomic<int> fRunningBatches{0};
};
