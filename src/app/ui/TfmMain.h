#pragma once

#include "app/TCommandLine.h"
#include "app/TIdleProcessor.h"
#include "app/ui/TWiredWindow.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class TMRUMenu;
class TMainActions;
class TMainWiring;
class TStateUpdater;
class TfmSettings;
class TPreviewHost;
class TPreviewPanels;
class TWorkingPanels;

// The main window: its controls, which panel shows in each area, and its events.
// TMainWiring builds the subsystems' controllers around the controls and connects
// them; the behaviour itself lives in the subsystem folders.
//
// Start-up runs in three stages: the constructor builds the window and the
// long-lived objects; the first activation reads the settings and restores the
// layout; 100 ms later the deferred initial load does the slow work (first
// folder, history, profile database, media player), so that the window is drawn
// first. The first idle moment then finishes start-up. Closing the window saves
// and frees everything in a fixed order.
class TfmMain : public QMainWindow, public TWiredWindow, private TIdleProcessor::TWork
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

    QWidget *Widget() override { return this; }
    TMainActions &Actions() const override { return *fActions; }
    TWorkingPanels &WorkingPanels() const override { return *fWorking; }
    TPreviewPanels &PreviewPanels() const;
    TPreviewHost &PreviewHost() const { return *fPreviewHost; }
    // Turns the media keys ("Trap media keyboard keys") on or off.
    void SetMediaKeysTrapped(bool Trapped);
    TIdleProcessor &Idle() const override { return *fIdle; }
    QSplitter *splBottom() const { return fSplitter; }
    QLineEdit *edtFullFileName() const { return fAddressBar; }
    QPlainTextEdit *memHistory() const { return fHistory; }
    TStateUpdater &StateUpdater() const { return *fStateUpdater; }
    // The controllers and how they are connected.
    TMainWiring &Wiring() const { return *fWiring; }

    // The panels showing in the left (working) and the right (preview) area.
    QWidget *LeftPanelShowing() const override { return fLeftPanelShowing; }
    QWidget *RightPanelShowing() const override { return fRightPanelShowing; }

    void SetVisiblePanelForPicking(QWidget *WantedPanel) override;
    void SetVisiblePanelForPreview(QWidget *WantedPanel) override;
    void UpdateFormCaption(const QString &Status) override;
    void UpdateFormCaption() { UpdateFormCaption(QString()); }
    void ChangeMenuAndButtonStatus(bool Busy) override;
    // The check mark of Playback > "Repeat Media".
    bool RepeatMedia() const override;
    // Frees the key buttons of a button area; CallerName only goes into the log.
    void RemoveComponents(QWidget *FlowPanel, const QString &CallerName) override;
    // Applies the dark-mode preference to the whole window.
    void ResetFeatures();

protected:
    void changeEvent(QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    // The control tree.
    void BuildControlTree();
    QWidget *BuildTopArea();
    QWidget *BuildAddressArea();
    QWidget *BuildHistoryBox();
    void BuildSplit();
    void PlacePreviewArea();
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
    void Exit1Click();
    void mniLaunch2ndClick();
    void mniPreferencesClick();
    void MRUClick(const QString &Path);
    void MirrorMenuPreferences();
    void ApplyMenuPreferences();
    bool StopPlayback();

    // The idle work.
    bool StartupFinished() const override;
    bool FirstIdle() override;
    void SaveCoreSettings() override;
    void ReturnFocus() override;
    bool HasUnsavedFiles() const override;
    bool FlushFiles() override;

    // The split between the working and the preview area.
    void WidenLeftArea(int Width);
    void KeepSplitOnMonitor();
    void RequestSettingsSave();
    void UpdateDPIScale();

    void RetireWorkingPanel(QWidget *Previous);
    void FocusFirstControl(QWidget *Panel);
    bool MediaPreviewShowing() const;

    bool ReadDarkModeFromSettingsFile();
    bool DarkModePreference() const;
    void CreateLongLivedObjects();
    // The window sees every key first: picker hotkeys, Escape, F5.
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    bool FormKeyPress(QKeyEvent *Event);
    bool FormKeyUp(QKeyEvent *Event);
    void RetrieveCoreSettings();
    void UpdateINIBackups();
    void RestoreWindowPlacement();
    QStringList RecentFolders() const;
    void OpenFolderInFileList(const QString &Folder);
    void LoadHistoryFile();
    void InstallMediaKeys();
    void ResetPickerAgent();
    void ClearThePreview(bool ShowNoHandler);
    void SaveHistoryFile();
    void SaveWindowPlacement();
    void RemoveMediaKeys();
    void FreeLongLivedObjects();

    TStage fStage = TStage::Created;
    TMainActions *fActions = nullptr;
    TWorkingPanels *fWorking = nullptr;
    TPreviewHost *fPreviewHost = nullptr;
    TPreviewPanels *fPreviews = nullptr;
    QSplitter *fSplitter = nullptr;
    QLineEdit *fAddressBar = nullptr;
    QPlainTextEdit *fHistory = nullptr;
    TIdleProcessor *fIdle = nullptr;
    QPointer<QWidget> fLeftPanelShowing;
    QPointer<QWidget> fRightPanelShowing;
    QTimer timDeferredInitialLoad;
    // Resizing asks for a settings save at most twice a second, not per pixel.
    QTimer fSaveThrottle;
    QStringList fStartupFailures;
    TCommandLine fCommandLine;

    // The long-lived objects, created with the window and freed at its close.
    std::unique_ptr<TStateUpdater> fStateUpdater;
    std::unique_ptr<TfmSettings> fmSettings;
    TMRUMenu *fMRUMenu = nullptr;
    std::unique_ptr<TMainWiring> fWiring;
};
