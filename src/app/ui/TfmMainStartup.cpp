// The start-up and shutdown sequences of the main window and the idle work.
#include "app/TdMod.h"
#include "app/TFormState.h"
#include "app/TIdleProcessor.h"
#include "app/TIniBackups.h"
#include "app/TInitialFolder.h"
#include "app/TMusicBackdropSetting.h"
#include "app/TStateUpdater.h"
#include "app/ui/TAppearance.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TfmSettings.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TMediaKeys.h"
#include "app/ui/TMRUMenu.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TAppState.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "common/TTrace.h"
#include "common/ui/TFlowPanel.h"
#include "common/ui/TWaitCursor.h"
#include "fileops/THistoryLog.h"
#include "picking/TPickerAgent.h"
#include "picking/ui/TPickingController.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TPreviewHost.h"
#include "preview/ui/TPreviewPanels.h"
#include "tools/ui/TToolsController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSplitter>
#include <QTextBrowser>
#include <QWindow>

using TCommand = TMainCommands::TCommand;

namespace {

constexpr int DeferredLoadDelayMs = 100;

const char *const SecondInstanceNotice =
    "This application is already running on this machine elsewhere. Any changes you make to "
    "preferences or profiles in this instance (version) of the app will not be saved.";

} // namespace

// ---------------------------------------------------------------- window creation

void TfmMain::FormCreate()
{
    TRACK_ROUTINE("TfmMain.FormCreate");
    CreateLongLivedObjects();
    UpdateFormCaption();
    // The preferences are read only at the first activation; the look is needed now.
    TAppearance::Apply(ReadDarkModeFromSettingsFile(), this);
    timDeferredInitialLoad.setSingleShot(true);
    timDeferredInitialLoad.setInterval(DeferredLoadDelayMs);
    connect(&timDeferredInitialLoad, &QTimer::timeout, this, &TfmMain::timDeferredInitialLoadTimer);
}

// ---------------------------------------------------------------- first activation

void TfmMain::changeEvent(QEvent *Event)
{
    QMainWindow::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfmMain::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    // Without a window manager the window may never be activated; start anyway.
    if (fStage == TStage::Created)
        QMetaObject::invokeMethod(this, &TfmMain::FormActivate, Qt::QueuedConnection);
    if (windowHandle())
        connect(windowHandle(), &QWindow::screenChanged, this, &TfmMain::UpdateDPIScale, Qt::UniqueConnection);
}

void TfmMain::paintEvent(QPaintEvent *Event)
{
    QMainWindow::paintEvent(Event);
    // The window is drawn as activated: the deferred load need not wait out its delay,
    // which only stands in for this moment when no paint comes (a hidden window).
    if (fStage == TStage::Activated && timDeferredInitialLoad.isActive() && timDeferredInitialLoad.interval() > 0)
        timDeferredInitialLoad.start(0);
}

void TfmMain::FormActivate()
{
    TRACK_ROUTINE("TfmMain.FormActivate");
    // Clicking the window while one of the program's dialogs is open returns the user to it.
    auto *Dialog = qobject_cast<QWidget *>(TAppState::Instance().CurrentModalDialog.data());
    if (Dialog && Dialog->isVisible() && Dialog->isEnabled()) {
        Dialog->activateWindow();
        return;
    }
    // The start-up-finished flag is set only at the end of the deferred load, so
    // the stage, not the flag, keeps the activation work to one run.
    if (fStage != TStage::Created)
        return;
    fStage = TStage::Activating;
    TWaitCursor Hourglass;
    DoActivationWork();
    fStage = TStage::Activated;
    raise();
    timDeferredInitialLoad.start();
}

void TfmMain::DoActivationWork()
{
    UpdateDPIScale();
    RunStartupStep("RetrieveCoreSettings", [this] { RetrieveCoreSettings(); });
    RunStartupStep("UpdateINIBackups", [this] { UpdateINIBackups(); });
    UpdateFormCaption();
    RunStartupStep("CreateOriginalExt", [this] { fWiring->RegisterBuiltInExtensions(); });
    RunStartupStep("music player backdrop", [this] { fWiring->RestoreMusicPlayerBackground(); });
    RunStartupStep("media settings", [this] { fPreviewHost->RestoreMediaSettings(); });
    SetVisiblePanelForPicking(fWorking->pnlMasterFolderList);
    RunStartupStep("window placement", [this] { RestoreWindowPlacement(); });
}

// ---------------------------------------------------------------- deferred initial load

void TfmMain::timDeferredInitialLoadTimer()
{
    timDeferredInitialLoad.stop();
    if (fStage != TStage::Activated)
        return;
    TWaitCursor Hourglass;
    RunStartupStep("initial folder", [this] { LoadInitialFolder(); });
    RunStartupStep("history file", [this] { LoadHistoryFile(); });
    RunStartupStep("profile database", [this] { fWiring->LoadProfileDatabase(); });
    // The media library loads many plugins: it starts once the first rows are in.
    RunStartupStep("media player", [this] {
        TBrowsingController &Browsing = fWiring->Browsing();
        Browsing.WhenListSettled([this, &Browsing] {
            fPreviewHost->SetUpMediaPlayer();
            fPreviewHost->PrepareFor(Browsing.Model());
        });
    });
    RunStartupStep("media keys", [this] { InstallMediaKeys(); });
    RunStartupStep("background workers", [this] { fPreviewHost->StartWorkers(); });
    fPreviews->lblExtName->clear();
    fPreviews->redNoHandlerDesc->clear();
    FinishStartup();
}

void TfmMain::LoadInitialFolder()
{
    // A folder from the command line becomes the most recent one, as if picked from the menu.
    const TInitialFolder Initial = fCommandLine.Folder.isEmpty()
                                       ? TInitialFolder::Choose(RecentFolders(), QDir::homePath())
                                       : TInitialFolder{fCommandLine.Folder, 0, true};
    for (int I = 0; I < Initial.DroppedEntries; ++I)
        fStateUpdater->DeleteMRUEntry(0);
    fAddressBar->setText(QStringLiteral("Loading ") + Initial.Folder);
    if (Initial.AddToRecent)
        fStateUpdater->UpdateMRU(Initial.Folder);
    OpenFolderInFileList(Initial.Folder);
    fAddressBar->setText(Initial.Folder);
    if (!fCommandLine.FileToSelect.isEmpty())
        fWiring->SelectWhenListed(fCommandLine.FileToSelect);
}

void TfmMain::FinishStartup()
{
    fStage = TStage::Loaded;
    TAppState::Instance().StartupFinished = true;
    fActions->SetStartupFinished(true);
    ChangeMenuAndButtonStatus(fLeftPanelShowing != fWorking->pnlMasterFolderList);
    // The first key goes to the file list, not to whatever the tab chain starts with.
    FocusFirstControl(fLeftPanelShowing);
    UpdateFormCaption();
    if (!fCommandLine.Notice.isEmpty())
        TMessageService::Instance().Inform(fCommandLine.Notice);
    if (!fStartupFailures.isEmpty())
        TMessageService::Instance().Warn(tr("Tidymoor started, but some parts could not be loaded:\n\n")
                                         + fStartupFailures.join(QLatin1Char('\n')));
    fIdle->Schedule();
}

void TfmMain::RunStartupStep(const char *Name, const std::function<void()> &Step)
{
    // One failing part must not leave start-up unfinished: the window would stay
    // without its file commands for the whole run.
    QString Error;
    try {
        Step();
        return;
    } catch (const std::exception &Failure) {
        Error = QString::fromLocal8Bit(Failure.what());
    } catch (...) {
        Error = tr("unknown error");
    }
    const QString Line = QString::fromLatin1(Name) + QStringLiteral(": ") + Error;
    qWarning("Start-up step failed: %s", qPrintable(Line));
    fStartupFailures.append(Line);
}

// ---------------------------------------------------------------- first idle moment

bool TfmMain::StartupFinished() const
{
    return TAppState::Instance().StartupFinished;
}

bool TfmMain::FirstIdle()
{
    raise();
    activateWindow();
    if (ReadOnlyApp())
        TMessageService::Instance().Inform(QString::fromLatin1(SecondInstanceNotice));
    AddToHistoryLog(QStringLiteral("New Tidymoor session"), QStringLiteral("------"), true, false);
    ClearThePreview(false);
    ResetFeatures();
    TToolsController &Tools = fWiring->Tools();
    if (!Tools.ShowLicenceAgreement()) {
        ClearThePreview(false);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return false;
    }
    Tools.ShowWhatsNew();
    Tools.CheckForUpdate();
    return true;
}

void TfmMain::SaveCoreSettings()
{
    TMessageService::Instance().WarnIfFailed(fStateUpdater->HardenedUpdateCoreSettings());
}

void TfmMain::ReturnFocus()
{
    activateWindow();
    FocusFirstControl(fWorking->pnlMasterFolderList);
}

bool TfmMain::HasUnsavedFiles() const
{
    return TdMod::Instance().HasUnsavedChanges();
}

bool TfmMain::FlushFiles()
{
    return TdMod::Instance().FlushAll();
}

// ---------------------------------------------------------------- commands of the shell

void TfmMain::Exit1Click()
{
    TRACK_ROUTINE("TfmMain.Exit1Click");
    close();
}

void TfmMain::mniPreferencesClick()
{
    fmSettings->Execute();
    // Album mode and repeat may have changed: a media preview shows them.
    if (MediaPreviewShowing())
        SetVisiblePanelForPreview(fRightPanelShowing);
    if (fmSettings->UpdateININeeded()) {
        if (TPreferences::Current().TrapMediaKeys)
            InstallMediaKeys();
        else
            RemoveMediaKeys();
    }
    if (fmSettings->RedrawOfCurrentItemNeeded()) {
        ResetFeatures();
        fWiring->RedrawCurrentItem();
    }
    UpdateFormCaption();
}

void TfmMain::MRUClick(const QString &Path)
{
    ClearThePreview(false);
    if (!TInitialFolder::FolderExists(Path)) {
        TMessageService::Instance().Inform(tr("That path is no longer valid"));
        const int Index = fStateUpdater->MRUList().indexOf(Path);
        if (Index >= 0)
            fStateUpdater->DeleteMRUEntry(Index);
        TMessageService::Instance().WarnIfFailed(fStateUpdater->HardenedUpdateCoreSettings());
        OpenFolderInFileList(QDir::homePath());
        fAddressBar->setText(QDir::homePath());
        return;
    }
    // A folder that cannot be listed would show as empty and still become the
    // next start's folder: the file list stays where it was.
    if (const QString Unreadable = TInitialFolder::ReadError(Path); !Unreadable.isEmpty()) {
        TMessageService::Instance().Warn(QStringLiteral("Error (re)loading that path: ") + Unreadable);
        return;
    }
    const QString Previous = fAddressBar->text();
    fAddressBar->setText(QStringLiteral("Please wait. Loading ") + Path);
    if (!StopPlayback())
        return;
    try {
        OpenFolderInFileList(Path);
        fAddressBar->setText(Path);
        fStateUpdater->UpdateMRU(Path);
    } catch (const std::exception &Failure) {
        TMessageService::Instance().Warn(QStringLiteral("Error (re)loading that path: ")
                                         + QString::fromLocal8Bit(Failure.what()));
        fAddressBar->setText(Previous);
    }
}

// The check marks of "Use Word Wrap" and "Repeat Media" are preferences.
void TfmMain::MirrorMenuPreferences()
{
    fActions->Action(TCommand::mniWordWrap)->setChecked(TPreferences::Current().WordWrap);
    fActions->Action(TCommand::mniRepeatMedia)->setChecked(TPreferences::Current().RepeatMedia);
}

void TfmMain::ApplyMenuPreferences()
{
    TPreferences &Current = TPreferences::Current();
    Current.WordWrap = fActions->Action(TCommand::mniWordWrap)->isChecked();
    Current.RepeatMedia = fActions->Action(TCommand::mniRepeatMedia)->isChecked();
    fIdle->Request(TIdleProcessor::TRequest::SaveCoreSettings);
    // A media preview shows the repeat mode and plays by it.
    if (MediaPreviewShowing())
        SetVisiblePanelForPreview(fRightPanelShowing);
}

void TfmMain::mniLaunch2ndClick()
{
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {}))
        TMessageService::Instance().Warn(tr("Another instance of Tidymoor could not be started."));
}

// ---------------------------------------------------------------- shutdown

void TfmMain::closeEvent(QCloseEvent *Event)
{
    if (fStage == TStage::Closed || FormCloseQuery())
        Event->accept();
    else
        Event->ignore();
}

bool TfmMain::FormCloseQuery()
{
    TRACK_ROUTINE("TfmMain.FormCloseQuery");
    if (FileCommandRunning()) {
        // Files are on their way: stop the command first; the window closes on request afterwards.
        fActions->Action(TMainCommands::TCommand::actCancel)->trigger();
        return false;
    }
    if (fLeftPanelShowing == fWorking->pnlEditProfile && fWiring->ProfileEditorHasUnsavedChanges()) {
        if (TMessageService::Instance().Ask(tr("Discard changes to the profile?"),
                                            TMessageService::Ok | TMessageService::Cancel, TMessageService::Cancel)
            != TMessageService::Ok)
            return false;
    } else if (fLeftPanelShowing == fWorking->pnlMasterFolderList) {
        StopPlayback();
    }
    fStage = TStage::Closing;
    timDeferredInitialLoad.stop();
    FreeAtClose();
    fStage = TStage::Closed;
    return true;
}

void TfmMain::FreeAtClose()
{
    if (!ReadOnlyApp())
        SaveHistoryFile();
    SaveWindowPlacement();
    RemoveMediaKeys();
    const QString Caller = QStringLiteral("FormCloseQuery");
    for (QWidget *Buttons : {fWorking->floExtensions, fWorking->floFolders,
                             static_cast<QWidget *>(fWorking->floProfileSelector),
                             static_cast<QWidget *>(fWorking->floFolderSelector)})
        RemoveComponents(Buttons, Caller);
    TAppState::Instance().StartupFinished = false;
    fActions->SetStartupFinished(false);
    fWiring->StopWorkers();
    fPreviewHost->FreeMediaPlayer();
    TdMod::Instance().FlushAtShutdown();
    FreeLongLivedObjects();
}

// ---------------------------------------------------------------- the steps

bool TfmMain::ReadDarkModeFromSettingsFile()
{
    return fStateUpdater->StoredDarkMode();
}

bool TfmMain::DarkModePreference() const
{
    return TPreferences::Current().DarkMode;
}

void TfmMain::CreateLongLivedObjects()
{
    fStateUpdater = std::make_unique<TStateUpdater>(TdMod::Instance());
    fmSettings = std::make_unique<TfmSettings>(*fStateUpdater);
    fMRUMenu = new TMRUMenu(fActions->Menu(TMainActions::TMenu::RecentFolders), *fStateUpdater, this);
    connect(fMRUMenu, &TMRUMenu::FolderClicked, this, &TfmMain::MRUClick);
    connect(fStateUpdater.get(), &TStateUpdater::SaveRequested, this,
            [this] { fIdle->Request(TIdleProcessor::TRequest::SaveCoreSettings); });
    connect(fStateUpdater.get(), &TStateUpdater::PlacementSaveDue, this, &TfmMain::SaveWindowPlacement);
    fActions->Bind(TCommand::mniPreferences, this, &TfmMain::mniPreferencesClick);
    for (TCommand Item : {TCommand::mniWordWrap, TCommand::mniRepeatMedia})
        connect(fActions->Action(Item), &QAction::triggered, this, &TfmMain::ApplyMenuPreferences);
    fWiring = std::make_unique<TMainWiring>(*this, *fStateUpdater);
    PlacePreviewArea();
    qApp->installEventFilter(this);
}

void TfmMain::RetrieveCoreSettings()
{
    // A settings file that cannot be read leaves the defaults and is never
    // written this run: the user hears of it once, now.
    TMessageService::Instance().WarnIfFailed(fStateUpdater->RetrieveCoreSettings());
    MirrorMenuPreferences();
}

void TfmMain::UpdateINIBackups()
{
    TIniBackups::UpdateINIBackups(TdMod::Instance());
}

void TfmMain::RestoreWindowPlacement()
{
    const TFormState Placement = TFormState::Load(TdMod::Instance().jvSettingsWriter);
    if (!Placement.Geometry.isEmpty())
        restoreGeometry(Placement.Geometry);
    if (Placement.LeftWidth >= 0) {
        const int Total = fSplitter->sizes().value(0) + fSplitter->sizes().value(1);
        fSplitter->setSizes({Placement.LeftWidth, std::max(Total - Placement.LeftWidth, 0)});
    }
}

QStringList TfmMain::RecentFolders() const
{
    return fStateUpdater->MRUList();
}

void TfmMain::OpenFolderInFileList(const QString &Folder)
{
    fWiring->Browsing().ShowFolder(Folder);
}

void TfmMain::LoadHistoryFile()
{
    THistoryLog::Instance().LoadFile(TAppState::Instance().DataFolder + TdMod::SettingsFileName);
}

void TfmMain::InstallMediaKeys()
{
    SetMediaKeysTrapped(TPreferences::Current().TrapMediaKeys);
}

void TfmMain::ResetPickerAgent()
{
    if (fWiring)
        fWiring->PickerAgent().Reset();
}

void TfmMain::SaveHistoryFile()
{
    // Failures leave the files as they were; nothing to tell the user at close.
    THistoryLog::Instance().SaveFileAtClose(TAppState::Instance().DataFolder + TdMod::SettingsFileName);
}

void TfmMain::SaveWindowPlacement()
{
    TFormState{saveGeometry(), fWorking->width()}.Save(TdMod::Instance().jvSettingsWriter);
}

void TfmMain::RemoveMediaKeys()
{
    SetMediaKeysTrapped(false);
}

void TfmMain::FreeLongLivedObjects()
{
    // The menu mirror and the dialog hold on to the state updater, so they go first.
    delete fMRUMenu;
    fMRUMenu = nullptr;
    fmSettings.reset();
    fWiring->FreeAtClose();
    fStateUpdater.reset();
}

void TfmMain::SetMediaKeysTrapped(bool Trapped)
{
    if (Trapped)
        fWiring->MediaKeys().Install();
    else
        fWiring->MediaKeys().Remove();
}
