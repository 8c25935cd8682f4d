#include "preview/TSystemCritical.h"

namespace {
std::unique_ptr<TSystemCritical> &Current()
{
    static std::unique_ptr<TSystemCritical> SystemCritical = std::make_unique<TSystemCritical>();
    return SystemCritical;
}
} // namespace

TSystemCritical::TSystemCritical(std::unique_ptr<TSleepInhibitor> Inhibitor)
    : fInhibitor(std::move(Inhibitor))
{
}

TSystemCritical::~TSystemCritical()
{
    SetIsCritical(false);
}

void TSystemCritical::SetIsCritical(bool Value)
{
    if (Value == fIsCritical)
        return;
    fIsCritical = Value;
    if (!fInhibitor)
        return;
    if (fIsCritical) {
        RequestInhibition();
    } else if (fCookie) {
        fInhibitor->UnInhibit(*fCookie);
        fCookie.reset();
    }
}

void TSystemCritical::RequestInhibition()
{
    // While a request is on its way its answer settles the state; a second one would
    // leave a cookie nobody hands back.
    if (fRequestPending || fCookie)
        return;
    fRequestPending = true;
    fInhibitor->Inhibit([this](std::optional<quint32> Cookie) { Granted(Cookie); });
}

void TSystemCritical::Granted(std::optional<quint32> Cookie)
{
    fRequestPending = false;
    if (!Cookie)
        return; // no one to keep the computer awake: playback goes on all the same
    if (fIsCritical)
        fCookie = Cookie;
    else
        fInhibitor->UnInhibit(*Cookie);
}

TSystemCritical &TSystemCritical::Instance()
{
    return *Current();
}

void TSystemCritical::Install(std::unique_ptr<TSystemCritical> SystemCritical)
{
    Current() = SystemCritical ? std::move(SystemCritical) : std::make_unique<TSystemCritical>();
}
