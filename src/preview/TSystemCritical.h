#pragma once

#include "platform/TSleepInhibitor.h"

#include <memory>
#include <optional>

// Keeps the computer from sleeping while media plays. Playback and the preview
// switching set IsCritical; only real changes reach the inhibitor, and a request
// that is still on its way when IsCritical drops again is handed back as soon as it
// is granted. Main thread only.
class TSystemCritical
{
public:
    // Without an inhibitor the object only keeps its state.
    explicit TSystemCritical(std::unique_ptr<TSleepInhibitor> Inhibitor = nullptr);
    ~TSystemCritical();
    TSystemCritical(const TSystemCritical &) = delete;
    TSystemCritical &operator=(const TSystemCritical &) = delete;

    bool IsCritical() const { return fIsCritical; }
    void SetIsCritical(bool Value);

    // The program-wide object. Until one is installed, a stand-in without an inhibitor
    // answers. Installing a new one (or none) switches the old one off first.
    static TSystemCritical &Instance();
    static void Install(std::unique_ptr<TSystemCritical> SystemCritical);

private:
    void RequestInhibition();
    void Granted(std::optional<quint32> Cookie);

    std::unique_ptr<TSleepInhibitor> fInhibitor;
    bool fIsCritical = false;
    bool fRequestPending = false;
    std::optional<quint32> fCookie;
};
