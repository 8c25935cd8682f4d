#pragma once

#include "common/TShell.h"
#include "picking/ui/TPickingShell.h"
#include "preview/TPreviewShell.h"
#include "profiles/ui/TEditorShell.h"
#include "tools/ui/TToolsShell.h"

#include <QObject>

#include <memory>

class TBrowsingController;
class TDBUpdater;
class TDeletionController;
class TFileOps;
class TJobTracker;
class TMediaKeys;
class TMusicBackdropSetting;
class TPickerAgent;
class TPickingController;
class TPreviewHost;
class TProfileEditor;
class TProfileEditorPanel;
class TRenameController;
class TStateUpdater;
class TToolsController;
class TTrackNavigator;
class TUndoController;
class TWiredWindow;

// Builds the subsystems' controllers around the main window's controls and
// connects them to each other and to the window's commands. The window keeps its
// controls, its view states and its events; what a subsystem asks of the shell
// it asks here, through the subsystem's own interface.
class TMainWiring : public QObject,
                    private TShell,
                    private TPickingShell,
                    private TPreviewShell,
                    private TEditorShell,
                    private TToolsShell
{
    Q_OBJECT

public:
    // The window's controls exist; the preview area is made here and placed by the
    // window. The wiring goes before the window's controls, and the preview with it.
    TMainWiring(TWiredWindow &Window, TStateUpdater &State);
    ~TMainWiring() override;

    TPreviewHost &PreviewHost() const { return *fPreviewHost; }
    TBrowsingController &Browsing() const { return *fBrowsing; }
    TMediaKeys &MediaKeys() const { return *fMediaKeys; }
    TDBUpdater &DBUpdater() const { return *fDBUpdater; }
    TProfileEditorPanel &ProfileEditor() const { return *fEditorPanel; }
    TPickerAgent &PickerAgent() const { return *fPickerAgent; }
    TFileOps &FileOps() const { return *fFileOps; }
    TDeletionController &Deletion() const { return *fDeletion; }
    TPickingController &Picking() const { return *fPicking; }
    TToolsController &Tools() const { return *fTools; }
    TJobTracker &Jobs() const { return *fJobs; }

    // A file command (move, copy, delete, undo, emptying the trash) runs as a job.
    bool FileCommandRunning() const;
    bool ProfileEditorHasUnsavedChanges() const;
    // Album mode is off while a delete runs; the preference itself stays.
    TAlbumMode AlbumMode() const override;

    // Steps of the window's start-up and shutdown.
    void RegisterBuiltInExtensions();
    void RestoreMusicPlayerBackground();
    void LoadProfileDatabase();
    // After the preferences dialog: the current item again, under the new rules.
    void RedrawCurrentItem();
    void SelectWhenListed(const QString &Path);
    void StopWorkers();
    void FreeAtClose();

private:
    // One function per subsystem; each connects it to the others and to the window's commands.
    void WireEditor();
    void WireBrowsing();
    void WirePreview();
    void WireBackdrop();
    void WirePicking();
    void WireFileCommands();
    void WireTools();
    void WireMedia();

    void DeleteSelected(bool Permanently);
    void DispatchMediaRow(const QString &Path, int Row, bool IsFolder);
    void mniPlayPauseClick();
    void mniUseThisImageClick();
    void StoreMuted(bool Muted);
    void ShowMusicPlayerBackground(const QString &Target);
    void mniCreateSampleProfileClick();

    // TShell, and with it what the pickers ask
    bool StopPlaybackAndWait(int TimeoutMs) override;
    void ClearThePreview(bool ShowNoHandler) override;
    bool FileListShowing() const override;
    QWidget *LeftPanelShowing() const override;

    // TPreviewShell
    bool StartupFinished() const override;
    int CurrentRow() const override;
    QString CurrentItemPath() const override;
    TPreviewSettings Settings() const override;
    bool WordWrap() const override;
    bool DarkMode() const override;
    bool RepeatMedia() const override;
    TExtType ExtTypeOf(const QString &Extension) const override;
    TTrackRowKind TrackKindOf(const QString &Path) const override;
    bool AppActive() const override;
    bool ConfirmLargeUtf16Load() const override;

    // TEditorShell
    bool MovingOrCopying() const override;
    QStringList RecentFolders() const override;
    void RemoveRows(QWidget *FlowPanel) override;
    QString OpenFolder(const QString &Folder) override;

    // TToolsShell
    bool Busy() const override;
    QList<TPlaylistBuilder::TItem> GatherPlaylistItems() override;

    TWiredWindow &fWindow;
    TStateUpdater &fState;
    TPreviewHost *fPreviewHost;
    std::unique_ptr<TDBUpdater> fDBUpdater;
    std::unique_ptr<TMusicBackdropSetting> fBackdropSetting;
    std::unique_ptr<TProfileEditor> fProfileEditor;
    std::unique_ptr<TProfileEditorPanel> fEditorPanel;
    std::unique_ptr<TPickerAgent> fPickerAgent;
    std::unique_ptr<TFileOps> fFileOps;
    TJobTracker *fJobs = nullptr;
    TBrowsingController *fBrowsing = nullptr;
    TPickingController *fPicking = nullptr;
    TDeletionController *fDeletion = nullptr;
    TRenameController *fRename = nullptr;
    TUndoController *fUndo = nullptr;
    TToolsController *fTools = nullptr;
    TTrackNavigator *fTrackNavigator = nullptr;
    TMediaKeys *fMediaKeys = nullptr;
};
