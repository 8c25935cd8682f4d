// The main window's commands of the settings: the preferences dialog and the
// Recent Folders menu.
#include "app/ui/TfmMain.h"

#include "app/TInitialFolder.h"
#include "app/TMessageService.h"
#include "app/TPreferences.h"
#include "app/TStateUpdater.h"
#include "app/ui/TfmSettings.h"
#include "preview/PathRoutines.h"

#include <QDir>
#include <QLineEdit>

#include <exception>

namespace {
constexpr int StopPlaybackTimeoutMs = 5000;
} // namespace

void TfmMain::mniPreferencesClick()
{
    fmSettings->Execute();
    // preview: a showing audio or video panel takes the new album mode and repeat.
    if (fmSettings->UpdateININeeded()) {
        if (TPreferences::Current().TrapMediaKeys)
            InstallMediaKeys();
        else
            RemoveMediaKeys();
    }
    if (fmSettings->RedrawOfCurrentItemNeeded())
        ResetFeatures(); // browsing: select the current item again to rebuild its preview
    UpdateFormCaption();
}

void TfmMain::MRUClick(const QString &Path)
{
    ClearThePreview(false);
    if (!TInitialFolder::FolderExists(Path)) {
        OpenFolderInFileList(NormalizePath(QDir::homePath()));
        TMessageService::Instance().Inform(QStringLiteral("That path is no longer valid"));
        fStateUpdater->DeleteMRUEntry(fStateUpdater->MRUList().indexOf(Path));
        const QString Error = fStateUpdater->HardenedUpdateCoreSettings();
        if (!Error.isEmpty())
            TMessageService::Instance().Warn(Error);
        return;
    }
    const QString Previous = fAddressBar->text();
    fAddressBar->setText(QStringLiteral("Please wait. Loading ") + Path);
    if (!StopPlaybackAndWait(StopPlaybackTimeoutMs))
        return;
    try {
        OpenFolderInFileList(Path);
        fAddressBar->setText(Path);
        fStateUpdater->UpdateMRU(Path);
    } catch (const std::exception &Failure) {
        TMessageService::Instance().Warn(QStringLiteral("Error (re)loading that path: ")
                                         + QString::fromLocal8Bit(Failure.what()));
        OpenFolderInFileList(Previous);
        fAddressBar->setText(Previous);
    }
}
