#pragma once

#include "tools/ui/TToolsShell.h"

#include <QObject>
#include <QTimer>

class TUpdateCheck;
class QWidget;

// The tools' side of the window: the documents of the first idle moment and of
// the Help menu, the update check and its notice, the Quick Start Guide and the
// playlist command.
class TToolsController : public QObject
{
    Q_OBJECT

public:
    TToolsController(TToolsShell &Shell, TUpdateCheck *UpdateCheck, QWidget *Window);

    // The first idle moment: false when the user declined the licence.
    bool ShowLicenceAgreement();
    void ShowWhatsNew();
    // Starts the check; a newer version is announced once the window is quiet.
    void CheckForUpdate();

    void mniAboutClick();
    void mniEULAClick();
    void mniWhatsNewClick();
    void mniQuickStartGuideClick();
    void mniCreatePlaylistClick();

    bool UpdateNoticeWaiting() const { return fNoticeWaiting; }

private:
    void UpdateChecked(bool Newer);
    void ShowUpdateNoticeWhenQuiet();

    TToolsShell &fShell;
    TUpdateCheck *fUpdateCheck;
    QWidget *fWindow;
    QTimer fNoticeRetry;
    bool fNoticeWaiting = false;
};
