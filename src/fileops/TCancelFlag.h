#pragma once

#include <atomic>

// The Cancel of one running file command: the main thread requests it, the
// command's worker reads it before each file. Every command owns its own.
class TCancelFlag
{
public:
    void Request() { fRequested.store(true); }
    void Reset() { fRequested.store(false); }
    bool IsRequested() const { return fRequested.load(); }

private:
    std::atomic<bool> fRequested{false};
};
