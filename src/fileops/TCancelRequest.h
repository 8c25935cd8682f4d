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

private:
    static inline std::atomic<bool> fRequested{false};
};
