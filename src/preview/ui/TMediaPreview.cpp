/*
 * Runs the media library's start-up as a small state machine: suNotStarted, then suStarting while
 * a worker thread creates the library, then suReady or suFailed once LibraryStarted runs back on
 * this object's thread. A Start that comes before the player exists is kept in fWaitingPath and
 * played as soon as the player is set. The warm-up sound plays only when nothing was waiting and
 * no file has been played.
 */
#include "preview/ui/TMediaPreview.h"

#include "platform/TVlcLibrary.h"
#include "platform/TVlcPlayer.h"
#include "preview/media/TMediaSession.h"
#include "preview/ui/TMediaView.h"
#include "preview/ui/TPreviewPanels.h"
#include "preview/ui/TVideoSurface.h"

#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <utility>

namespace {
// Without a screen there is nothing to show video on and nobody to hear sound.
QStringList LibraryArgs()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return TVlcLibrary::DummyOutputArgs();
    return {QStringLiteral("--no-video-title-show")};
}
} // namespace

TMediaPreview::TMediaPreview(TPreviewPanels &Panels, const TMediaSession::TShell &Shell, QObject *Parent)
    : QObject(Parent)
    , fPanels(Panels)
    , fSession(new TMediaSession(Shell, nullptr, this))
    , fView(new TMediaView(*fSession, Panels, *Panels.vlcVideoSurface, this))
{
    connect(fView, &TMediaView::MuteToggled, this, &TMediaPreview::MuteToggled);
    connect(fView, &TMediaView::PlayPauseUsed, this, &TMediaPreview::PlayPauseUsed);
}

TMediaPreview::~TMediaPreview()
{
    WaitForStarter();
}

void TMediaPreview::SetUpInBackground()
{
    if (fSetUp != suNotStarted)
        return;
    fSetUp = suStarting;
    // Args is computed here, on the calling thread. The worker only creates the library and queues
    // the result back to this object, so LibraryStarted runs on this object's thread.
    fStarter = QThread::create([this, Args = LibraryArgs()] {
        std::shared_ptr<TVlcLibrary> Library = TVlcLibrary::Create(Args);
        QMetaObject::invokeMethod(this, [this, Library] { LibraryStarted(Library); }, Qt::QueuedConnection);
    });
    fStarter->start(QThread::LowPriority);
}

void TMediaPreview::LibraryStarted(const std::shared_ptr<TVlcLibrary> &Library)
{
    // The worker posted this call as its last step, so the wait only joins a finishing thread
    // before it is deleted.
    WaitForStarter();
    if (fSetUp != suStarting)
        return; // freed at close meanwhile
    if (!Library) {
        fSetUp = suFailed;
        // The waiting file is reported with the failure and forgotten; with suFailed set, later
        // Starts return at once.
        emit SetUpFinished(false, std::exchange(fWaitingPath, QString()));
        return;
    }
    TVlcLibrary::Install(Library);
    auto Player = std::make_unique<TVlcPlayer>(Library);
    Player->SetVideoWindow(fPanels.vlcVideoSurface->XWindow());
    fSession->SetPlayer(std::move(Player));
    fSetUp = suReady;
    emit SetUpFinished(true, fWaitingPath);
    // A file that asked while the library started is the first playback itself.
    if (!fWaitingPath.isEmpty())
        fSession->Start(std::exchange(fWaitingPath, QString()), fWaitingKind);
    else if (fWarmUpWanted && !fPlayedAny)
        WarmUp();
}

void TMediaPreview::WarmUpWhenReady()
{
    // WarmUpDue makes this once per run: the first call sets fWarmUpWanted, and any Start sets
    // fPlayedAny.
    if (!WarmUpDue())
        return;
    fWarmUpWanted = true;
    if (fSetUp == suReady)
        WarmUp();
    else
        SetUpInBackground();
}

void TMediaPreview::WaitForStarter()
{
    if (!fStarter)
        return;
    fStarter->wait();
    delete fStarter;
    fStarter = nullptr;
}

QString TMediaPreview::UnavailableMessage()
{
    return tr("It appears that VLC is not installed, the wrong version is installed, or something went wrong "
              "with the installation or start-up. Install the Debian packages %1 (for example with "
              "\"sudo apt install libvlc5 libvlc-bin vlc-plugin-base vlc-plugin-video-output\") and start "
              "Tidymoor again. Until then audio and video files are not played.")
        .arg(TVlcLibrary::PackageNames());
}

void TMediaPreview::Free()
{
    WaitForStarter();
    // The worker is joined first. An answer it has already queued then meets suFailed in
    // LibraryStarted and returns without installing a player.
    fSetUp = suFailed;
    fWaitingPath.clear();
    // The library itself stays installed until the process ends: releasing the last
    // instance unloads its plugins, and its tag plugin leaves a file-type resolver
    // registered in TagLib that would then point into unloaded code.
    fSession->SetPlayer(nullptr);
}

void TMediaPreview::WarmUp()
{
    QFile Resource(QStringLiteral(":/sounds/warmup.wav"));
    const bool Copied = Resource.open(QIODevice::ReadOnly) && fWarmUpSound.Fill("warmup.wav", Resource.readAll());
    fSession->WarmUp(Copied ? fWarmUpSound.Path() : QString());
}

void TMediaPreview::Start(const QString &Path, TMediaKind Kind)
{
    // Set even when the request is dropped or deferred, so a warm-up never follows a requested
    // file.
    fPlayedAny = true;
    if (fSetUp == suReady) {
        fSession->Start(Path, Kind);
        return;
    }
    if (fSetUp == suFailed)
        return;
    // Only the latest request is kept: a second Start while the library is starting replaces the
    // first, and SetUpInBackground returns at once.
    fWaitingPath = Path;
    fWaitingKind = Kind;
    SetUpInBackground();
}
