/*
 * Owns one file descriptor. The destructor and Reset close it, and a move hands it over and leaves
 * the source at -1. Copying is deleted, so no descriptor gets two owners that would both close it.
 */
#pragma once

#include <unistd.h>

// Owns one file descriptor and closes it when it goes.
class TFd
{
public:
    explicit TFd(int Fd = -1) : fFd(Fd) {}
    ~TFd() { Reset(); }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    TFd(TFd &&Other) noexcept : fFd(Other.Release()) {}
    TFd &operator=(TFd &&Other) noexcept
    {
        // The self-check keeps a self-move from closing the descriptor it is about to keep.
        if (this != &Other)
            Reset(Other.Release());
        return *this;
    }

    int Get() const { return fFd; }
    bool IsValid() const { return fFd >= 0; }
    int Release()
    {
        const int Fd = fFd;
        fFd = -1;
        return Fd;
    }
    void Reset(int Fd = -1)
    {
        if (fFd >= 0)
            ::close(fFd);
        fFd = Fd;
    }

private:
    int fFd;
};
