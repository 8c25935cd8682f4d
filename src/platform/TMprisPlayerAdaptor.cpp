/*
 * Exposes the MPRIS player interface: status and metadata are read from the service, and commands
 * become key codes passed to RequestKey().
 */
#include "platform/TMprisPlayerAdaptor.h"

#include "platform/TMediaKeyCode.h"
#include "platform/TMprisService.h"

TMprisPlayerAdaptor::TMprisPlayerAdaptor(TMprisService *Service)
    : QDBusAbstractAdaptor(Service)
    , fService(Service)
{
}

QString TMprisPlayerAdaptor::PlaybackStatus() const
{
    return fService->PlaybackStatus();
}

QVariantMap TMprisPlayerAdaptor::Metadata() const
{
    return fService->Metadata();
}

void TMprisPlayerAdaptor::PlayPause()
{
    fService->RequestKey(mkcPlayPause);
}

void TMprisPlayerAdaptor::Next()
{
    fService->RequestKey(mkcNextTrack);
}

void TMprisPlayerAdaptor::Previous()
{
    fService->RequestKey(mkcPreviousTrack);
}

void TMprisPlayerAdaptor::Play()
{
    // Only a play/pause toggle exists, so Play and Pause press it only when the current status
    // shows the toggle would go the right way.
    if (fService->PlaybackStatus() != QLatin1String("Playing"))
        fService->RequestKey(mkcPlayPause);
}

void TMprisPlayerAdaptor::Pause()
{
    if (fService->PlaybackStatus() == QLatin1String("Playing"))
        fService->RequestKey(mkcPlayPause);
}
