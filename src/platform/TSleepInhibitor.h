#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

// Something that can keep the computer from going to sleep (a desktop session
// service on Linux). Split out so that the on/off bookkeeping above it can be
// tested without a session bus.
class TSleepInhibitor
{
public:
    // Receives the cookie of a granted request, or nothing when the request failed.
    using TCookieHandler = std::function<void(std::optional<quint32> Cookie)>;

    virtual ~TSleepInhibitor() = default;

    // Asks to keep the computer awake. Done runs once, possibly before Inhibit returns,
    // and never after the inhibitor is destroyed.
    virtual void Inhibit(TCookieHandler Done) = 0;
    // Hands back a granted request.
    virtual void UnInhibit(quint32 Cookie) = 0;
};
