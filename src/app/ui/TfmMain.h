#pragma once

#include "app/TCommandLine.h"
#include "common/TShell.h"
#include "tools/TPlaylistBuilder.h"
#include "picking/TPickerAgent.h"
#include "picking/ui/TPickingShell.h"
#include "preview/media/MoveToPrevNextTrack.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class TBrowsingController;
class TMediaKeys;
class TMusicBackdropSetting;
class TTrackNavigator;
class TDBUpdater;
class TDeletionController;
class TFileOps;
class TJobTracker;
class TPickingController;
class TIdleProcessor;
class TMRUMenu;
class TMainActions;
class TStateUpdater;
class TToolsController;
class TfmSettings;
class TPreviewHost;
class TPreviewPanels;
class TProfileEditor;
class TProfileEditorPanel;
class TRenameController;
class TUndoController;
class TWorkingPanels;

// What the profile editor lends the pickers: opening a profile (a new one with
// ExtList when the number is -1), leaving the editor, and whether it holds
// unsaved changes. Unset members mean there is no editor.
struct TEditorHooks
{
    std::function<void(const QString &Text, int ProfNum, const QStringList &ExtList)> EditProfile;
    std::function<void()> Cancel;
    std::function<bool()> HasUnsavedChanges;
};

// The main window. It owns the long-lived objects and wires them together; the
// behaviour itself lives in the subsystem folders.
//
// Start-up runs in three stages: the constructor builds the window and the
// long-lived objects; the first activation reads the settings and restores the
// layout; 100 ms later the deferred initial load does the slow work (first
// folder, history, profile database, media player), so that the window is drawn
// first. The first idle moment then finishes start-up. Closing the window saves
// and frees everything in a fixed order.
class TfmMain : public QMainWindow, public TShell, public TPickingShell
{
    Q_OBJECT

public:
    enum class TStage { Created, Activating, Activated, Loaded, Closing, Closed };

    explicit TfmMain(QWidget *Parent = nullptr);
    ~TfmMain() override;

    static bool ReadOnlyApp();
    // A file command (move, copy, delete, undo, emptying the trash) runs as a job.
    bool FileCommandRunning() const;
    TStage Stage() const { return fStage; }
    // Where the command line asked to start; the deferred initial load reads it.
    void OpenAtStart(const TCommandLine &Line) { fCommandLine = Line; }

    TMainActions &Actions() const { return *fActions; }
    TWorkingPanels &WorkingPanels() const { return *fWorking; }
    TPreviewPanels &PreviewPanels() const;
    TPreviewHost &PreviewHost() const { return *fPreviewHost; }
    // Turns the media keys ("Trap media keyboard keys") on or off.
    void SetMediaKeysTrapped(bool Trapped);
    TTrackNavigator &TrackNavigator() const { return *fTrackNavigator; }
    TIdleProcessor &Idle() const { return *fIdle; }
    QSplitter *splBottom() const { return fSplitter; }
    QLineEdit *edtFullFileName() const { return fAddressBar; }
    QPlainTextEdit *memHistory() const { return fHistory; }
    TBrowsingController &Browsing() const { return *fBrowsing; }
    TStateUpdater &StateUpdater() const { return *fStateUpdater; }
    TDBUpdater &DBUpdater() const { return *fDBUpdater; }
    TProfileEditorPanel &ProfileEditor() const { return *fEditorPanel; }
    TPickerAgent &PickerAgent() const { return *fPickerAgent; }
    TFileOps &FileOps() const { return *fFileOps; }
    TJobTracker &Jobs() const { return *fJobs; }
    TDeletionController &Deletion() const { return *fDeletion; }
    TPickingController &Picking() const { return *fPicking; }
    TEditorHooks &EditorHooks() { return fEditorHooks; }

    // Shows the folder picker for the profile numbered ProfNum (the profile
    // picker's selection handler); Text and ExtList are not used.
    void ProfileWasPicked(const QString &Text, int ProfNum, const QStringList &ExtList);

    // The panels showing in the left (working) and the right (preview) area.
    QWidget *LeftPanelShowing() const override { return fLeftPanelShowing; }
    QWidget *RightPanelShowing() const { return fRightPanelShowing; }

    void SetVisiblePanelForPicking(QWidget *WantedPanel);
    void SetVisiblePanelForPreview(QWidget *WantedPanel);
    void UpdateFormCaption(const QString &Status = QString());
    void ChangeMenuAndButtonStatus(bool Busy);
    // Frees the key buttons of a button area; CallerName only goes into the log.
    void RemoveComponents(QWidget *FlowPanel, const QString &CallerName);
    // Applies the dark-mode preference to the whole window.
    void ResetFeatures();

protected:
    void changeEvent(QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    // The control tree.
    void BuildControlTree();
    QWidget *BuildTopArea();
    QWidget *BuildAddressArea();
    QWidget *BuildHistoryBox();
    void BuildSplit();
    void BindOwnCommands();

    // Start-up and shutdown.
    void FormCreate();
    void FormActivate();
    void DoActivationWork();
    void timDeferredInitialLoadTimer();
    void LoadInitialFolder();
    void FinishStartup();
    void RunStartupStep(const char *Name, const std::function<void()> &Step);
    bool FormCloseQuery();
    void FreeAtClose();
    bool RunFirstIdleTasks();
    void Exit1Click();
    void mniLaunch2ndClick();
    void mniPreferencesClick();
    void MRUClick(const QString &Path);
    void MirrorMenuPreferences();
    void ApplyMenuPreferences();

    // The split between the working and the preview area.
    void WidenLeftArea(int Width);
    void KeepSplitOnMonitor();
    void RequestSettingsSave();
    void UpdateDPIScale();

    void RetireWorkingPanel(QWidget *Previous);
    void FocusFirstControl(QWidget *Panel);
    int AlbumMode() const;
    bool RepeatMedia() const;

    // Where the subsystems plug into the sequence. Each is a few lines that call
    // into the subsystem's own files.
    bool ReadDarkModeFromSettingsFile();
    bool DarkModePreference() const;
    void CreateLongLivedObjects();
    void PlugInBrowsing();
    void PlugInPicking();
    void PlugInDeletion();
    void PlugInTools();
    bool ToolsMustWait() const;
    QList<TPlaylistBuilder::TItem> GatherPlaylistItems();
    void PlugInMedia();
    TTrackRowKind TrackKindOf(const QString &Path) const;
    void DispatchMediaRow(const QString &Path, int Row, bool IsFolder);
    void mniPlayPauseClick();
    void FocusFileList();
    void StoreMuted(bool Muted);
    void PlugInPreview();
    void RedrawCurrentItem();
    void PlugInBackdrop();
    void mniUseThisImageClick();
    void ShowMusicPlayerBackground(const QString &Target);
    void RestoreMusicPlayerBackground();
    // The window sees every key first: picker hotkeys, Escape, F5.
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    bool FormKeyPress(QKeyEvent *Event);
    bool FormKeyUp(QKeyEvent *Event);
    void RetrieveCoreSettings();
    void UpdateINIBackups();
    void RegisterBuiltInExtensions();
    void RestoreWindowPlacement();
    QStringList RecentFolders() const;
    void DeleteRecentFolder(int Index);
    void AddRecentFolder(const QString &Folder);
    void OpenFolderInFileList(const QString &Folder);
    void SelectWhenListed(const QString &Path);
    void LoadHistoryFile();
    void LoadProfileDatabase();
    void InstallMediaKeys();
    void StartWorkers();
    void ResetPickerAgent();
    // What the subsystems ask of the window.
    bool StopPlaybackAndWait(int TimeoutMs) override;
    void ClearThePreview(bool ShowNoHandler) override;
    bool FileListShowing() const override;
    // What every subsystem that touches files gets from the window.
    bool ShowLicenceAgreement();
    void ShowWhatsNew();
    void ShowUpdateNoticeIfNewer();
    QString SaveCoreSettings();
    bool HasUnsavedFiles() const;
    bool FlushUnsavedFiles();
    bool ProfileEditorHasUnsavedChanges() const;
    void SaveHistoryFile();
    void SaveWindowPlacement();
    void RemoveMediaKeys();
    void StopWorkers();
    void FlushSettingsFilesAtClose();
    void FreeLongLivedObjects();
    void mniCreateSampleProfileClick();
    void PlugInEditor();
    void FreeEditor();

    TStage fStage = TStage::Created;
    TMainActions *fActions = nullptr;
    TWorkingPanels *fWorking = nullptr;
    TPreviewHost *fPreviewHost = nullptr;
    TPreviewPanels *fPreviews = nullptr;
    QSplitter *fSplitter = nullptr;
    QLineEdit *fAddressBar = nullptr;
    QPlainTextEdit *fHistory = nullptr;
    TIdleProcessor *fIdle = nullptr;
    TBrowsingController *fBrowsing = nullptr;
    TTrackNavigator *fTrackNavigator = nullptr;
    TMediaKeys *fMediaKeys = nullptr;
    QPointer<QWidget> fLeftPanelShowing;
    QPointer<QWidget> fRightPanelShowing;
    QTimer timDeferredInitialLoad;
    // Resizing asks for a settings save at most twice a second, not per pixel.
    QTimer fSaveThrottle;
    QStringList fStartupFailures;
    TCommandLine fCommandLine;

    // The long-lived objects, created with the window and freed at its close.
    std::unique_ptr<TStateUpdater> fStateUpdater;
    std::unique_ptr<TMusicBackdropSetting> fBackdropSetting;
    std::unique_ptr<TfmSettings> fmSettings;
    std::unique_ptr<TDBUpdater> fDBUpdater;
    std::unique_ptr<TProfileEditor> fProfileEditor;
    std::unique_ptr<TProfileEditorPanel> fEditorPanel;
    std::unique_ptr<TPickerAgent> fPickerAgent;
    std::unique_ptr<TFileOps> fFileOps;
    TJobTracker *fJobs = nullptr;
    TPickingController *fPicking = nullptr;
    TEditorHooks fEditorHooks;
    TDeletionController *fDeletion = nullptr;
    TRenameController *fRename = nullptr;
    TUndoController *fUndo = nullptr;
    TToolsController *fTools = nullptr;
    TMRUMenu *fMRUMenu = nullptr;
};
