#pragma once

#include "tools/TPlaylistBuilder.h"

#include <QObject>
#include <QTimer>

#include <functional>

class TUpdateCheck;
class QWidget;

// The tools' side of the window: the documents of the first idle moment and of
// the Help menu, the update check and its notice, the Quick Start Guide and the
// playlist command. The window creates one and fills in its hooks.
class TToolsController : public QObject
{
    Q_OBJECT

public:
    struct THooks
    {
        // True while a dialog is open or a batch of file work runs: no document opens then.
        std::function<bool()> Busy = [] { return false; };
        // The checked audio and video files for a playlist; empty (after telling the user) when none.
        std::function<QList<TPlaylistBuilder::TItem>()> GatherPlaylistItems;
        // The user's Music folder with a trailing '/', or empty.
        std::function<QString()> MusicFolder = [] { return QString(); };
    };

    TToolsController(THooks Hooks, TUpdateCheck *UpdateCheck, QWidget *Window);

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

    THooks fHooks;
    TUpdateCheck *fUpdateCheck;
    QWidget *fWindow;
    QTimer fNoticeRetry;
    bool fNoticeWaiting = false;
};
