/*
 * Connects the Help menu, the startup documents, the update check and the playlist command to the
 * window. An update result waits in fNoticeWaiting and is shown only when the shell is not busy
 * and the window is visible. Until then the single-shot timer retries each second. The menu
 * handlers for documents and for the playlist do nothing while the shell is busy, but the Quick
 * Start Guide opens regardless.
 */
#include "tools/ui/TToolsController.h"

#include "common/TTrace.h"
#include "tools/DialogGenerator.h"
#include "tools/TNotices.h"
#include "tools/TUpdateCheck.h"
#include "tools/ui/TfmQuickStartGuide.h"
#include "tools/ui/TPlaylistCommand.h"

#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr int NoticeRetryMs = 1000;
const QString EulaCaption = QStringLiteral("Tidymoor - End User License Agreement & Privacy Policy");
const QString WhatsNewCaption = QStringLiteral("Tidymoor - What's New?");

// The user's Music folder with a trailing '/', or empty.
QString MusicFolder()
{
    const QString Music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // Empty when no Music location is known; the playlist command then starts in the home folder.
    return Music.isEmpty() ? QString() : Music + QLatin1Char('/');
}

} // namespace

// Parented to Window, so the controller is deleted with it; UpdateCheck must stay valid while
// CheckForUpdate can be called, because its Finished signal is connected here.
TToolsController::TToolsController(TToolsShell &Shell, TUpdateCheck *UpdateCheck, QWidget *Window)
    : QObject(Window)
    , fShell(Shell)
    , fUpdateCheck(UpdateCheck)
    , fWindow(Window)
{
    fNoticeRetry.setSingleShot(true);
    fNoticeRetry.setInterval(NoticeRetryMs);
    connect(&fNoticeRetry, &QTimer::timeout, this, &TToolsController::ShowUpdateNoticeWhenQuiet);
    connect(fUpdateCheck, &TUpdateCheck::Finished, this, &TToolsController::UpdateChecked);
}

bool TToolsController::ShowLicenceAgreement()
{
    return DialogGenerator(EulaCaption, QStringLiteral("EULA"), QString(), TDialogOption::AcceptMode);
}

void TToolsController::ShowWhatsNew()
{
    DialogGenerator(WhatsNewCaption, QStringLiteral("WHATSNEW"), QString(), TDialogOption::ShowLink);
}

void TToolsController::CheckForUpdate()
{
    fUpdateCheck->CheckForUpdate();
}

void TToolsController::UpdateChecked(bool Newer)
{
    // A false result also clears any notice still waiting for a quiet moment.
    fNoticeWaiting = Newer;
    if (Newer)
        ShowUpdateNoticeWhenQuiet();
}

void TToolsController::ShowUpdateNoticeWhenQuiet()
{
    // The answer may arrive while the user is in a dialog or files are on their way.
    if (!fNoticeWaiting)
        return;
    // The timer is single-shot and restarted each time, so the check repeats every NoticeRetryMs
    // (1 s) until the window is free.
    if (fShell.Busy() || !fWindow->isVisible()) {
        fNoticeRetry.start();
        return;
    }
    // Cleared before the notice is shown, so any later call, including one made while the notice
    // is open, returns at once.
    fNoticeWaiting = false;
    TNotices::UpdateAvailableNotice();
}

void TToolsController::mniAboutClick()
{
    TRACK_ROUTINE("TfmMain.mniAboutClick");
    if (!fShell.Busy())
        DialogGenerator(QStringLiteral("Tidymoor - About the app..."), QStringLiteral("ABOUT"), QString(),
                        TDialogOption::ForceShow | TDialogOption::ShowLink | TDialogOption::ShowAppHeader);
}

void TToolsController::mniEULAClick()
{
    TRACK_ROUTINE("TfmMain.mniEULAClick");
    if (!fShell.Busy())
        DialogGenerator(EulaCaption, QStringLiteral("EULA"), QString(), TDialogOption::ForceShow);
}

void TToolsController::mniWhatsNewClick()
{
    TRACK_ROUTINE("TfmMain.mniWhatsNewClick");
    if (!fShell.Busy())
        DialogGenerator(WhatsNewCaption, QStringLiteral("WHATSNEW"), QString(),
                        TDialogOption::ForceShow | TDialogOption::ShowLink);
}

void TToolsController::mniQuickStartGuideClick()
{
    TfmQuickStartGuide::ShowGuide(fWindow);
}

void TToolsController::mniCreatePlaylistClick()
{
    if (fShell.Busy())
        return;
    const QList<TPlaylistBuilder::TItem> Items = fShell.GatherPlaylistItems();
    // An empty list ends here, because GatherPlaylistItems has already told the user.
    if (!Items.isEmpty())
        TPlaylistCommand::Run(Items, MusicFolder(), fWindow);
}
