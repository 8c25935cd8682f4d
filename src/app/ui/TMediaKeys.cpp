/*
 * Turns media keys into navigator commands from two sources: key releases in the window through
 * KeyReleased, and, after Install, a session-bus player service whose MediaKey signal reaches the
 * same InterceptMediaKey. The service is also fed the session's playback status and each started
 * track's tags. Remove deletes the service and clears the flag, and the destructor calls it.
 */
#include "app/ui/TMediaKeys.h"

#include "platform/TMprisService.h"
#include "preview/media/TMediaKeyCommand.h"
#include "preview/media/TMediaSession.h"
#include "preview/ui/TTrackNavigator.h"

#include <QKeyEvent>

TMediaKeys::TMediaKeys(TMediaSession &Session, TTrackNavigator &Navigator, QObject *Parent)
    : QObject(Parent)
    , fSession(Session)
    , fNavigator(Navigator)
{
}

TMediaKeys::~TMediaKeys()
{
    Remove();
}

void TMediaKeys::Install()
{
    if (fInstalled)
        return;
    // The flag is set before registering, so a failed registration still counts as installed:
    // window keys keep working without a service, and Install does not try again until Remove has
    // run.
    fInstalled = true;
    fService = new TMprisService(QDBusConnection::sessionBus(), this);
    if (!fService->Register()) {
        delete fService;
        fService = nullptr;
        return;
    }
    connect(fService, &TMprisService::MediaKey, &fNavigator, &TTrackNavigator::InterceptMediaKey);
    connect(&fSession, &TMediaSession::PlaybackStatusChanged, fService, &TMprisService::SetPlaybackStatus);
    connect(&fSession, &TMediaSession::Started, fService, [this](const QString &Path, const TAudioTags &Tags) {
        fService->SetMetadata(Path, Tags.Title, Tags.Artist, Tags.Album, Tags.DurationMs);
    });
    // The current status is pushed once here, so the service does not start out of step while it
    // waits for the next change.
    fService->SetPlaybackStatus(fSession.PlaybackStatus());
}

void TMediaKeys::Remove()
{
    fInstalled = false;
    delete fService;
    fService = nullptr;
}

bool TMediaKeys::KeyReleased(const QKeyEvent &Event)
{
    const int Code = MediaKeyCodeOfQtKey(Event.key());
    // A key held down acts once, when it is let go.
    if (!fInstalled || Code == 0 || Event.isAutoRepeat())
        return false;
    fNavigator.InterceptMediaKey(Code);
    return true;
}
