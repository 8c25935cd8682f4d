#pragma once

// While it lives, the calling thread works without root's power to read and
// search any file (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), so a test run as root
// sees permissions as a user does. Only the effective set changes; the rights
// come back when it goes.
class TWithoutFileRights
{
public:
    TWithoutFileRights();
    ~TWithoutFileRights();
    TWithoutFileRights(const TWithoutFileRights &) = delete;
    TWithoutFileRights &operator=(const TWithoutFileRights &) = delete;

    // False when the rights could not be laid down (or were not held).
    bool Dropped() const { return fDropped; }

private:
    unsigned fSaved = 0;
    bool fDropped = false;
};
