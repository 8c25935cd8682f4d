/*
 * Constructs the preview host and the profile database updater, then wires the subsystems in a
 * fixed order: each Wire function uses controllers created by the ones before it, for example
 * WireFileCommands needs the file operations, job tracker and picking controller made in
 * WirePicking. The remaining methods answer the shell interfaces the subsystems were given,
 * forwarding to the window, the browsing controller, the preferences or the extension store, and
 * run the window's start-up and shutdown steps.
 */
#include "app/ui/TMainWiring.h"

#include "app/TdMod.h"
#include "app/TMusicBackdropSetting.h"
#include "app/TStateUpdater.h"
#include "app/ui/TWiredWindow.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TAppState.h"
#include "common/TPreferences.h"
#include "fileops/TFileOps.h"
#include "fileops/TJobTracker.h"
#include "fileops/ui/TDeletionController.h"
#include "fileops/ui/TUndoController.h"
#include "picking/TPickerAgent.h"
#include "common/TFileName.h"
#include "picking/TProfileMatch.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TPreviewHost.h"
#include "profiles/TBuiltinExtensions.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TExtensionStore.h"
#include "profiles/TProfileEditor.h"
#include "profiles/TProfileStore.h"
#include "profiles/ui/TProfileEditorPanel.h"
#include "profiles/TSampleProfile.h"
#include "tools/TCrashReporter.h"
#include "tools/TNotices.h"
#include "tools/ui/TToolsController.h"

#include <QGuiApplication>

using TCommand = TMainCommands::TCommand;

TMainWiring::TMainWiring(TWiredWindow &Window, TStateUpdater &State)
    : fWindow(Window)
    , fState(State)
    , fPreviewHost(new TPreviewHost(*this, this))
{
    TdMod &Data = TdMod::Instance();
    // Created before the Wire calls, because WireEditor and WirePicking dereference it.
    fDBUpdater = std::make_unique<TDBUpdater>(&Data.jvINIWriter);
    Data.SetINIFileName(Data.jvINIWriter);
    fWindow.Actions().Bind(TCommand::mniCreateSampleProfile, this, &TMainWiring::mniCreateSampleProfileClick);
    // The editor comes first because WirePicking connects to fEditorPanel, and browsing before the
    // others because they all dereference fBrowsing.
    WireEditor();
    WireBrowsing();
    WirePreview();
    WireBackdrop();
    WirePicking();
    WireFileCommands();
    WireTools();
    WireMedia();
}

// Defined here so the unique_ptr members, declared with incomplete types in the header, are
// destroyed where their full types are included.
TMainWiring::~TMainWiring() = default;

bool TMainWiring::StopPlaybackAndWait(int TimeoutMs)
{
    return fPreviewHost->StopPlaybackAndWait(TimeoutMs);
}

void TMainWiring::ClearThePreview(bool ShowNoHandler)
{
    fPreviewHost->ClearThePreview(ShowNoHandler);
}

QWidget *TMainWiring::LeftPanelShowing() const
{
    return fWindow.LeftPanelShowing();
}

TAlbumMode TMainWiring::AlbumMode() const
{
    // Album mode would play on into the next file while items vanish under it: it
    // is off while a delete runs. The preference itself is left alone, so a save
    // meanwhile never stores the pause.
    if (fDeletion && fDeletion->Deleting())
        return amNone;
    // The preference is stored as a number and cast to the enum as is.
    return static_cast<TAlbumMode>(TPreferences::Current().AlbumMode);
}

bool TMainWiring::FileCommandRunning() const
{
    // False before WirePicking has created the tracker.
    return fJobs && fJobs->Busy();
}

// ---------------------------------------------------------------- start-up and shutdown

void TMainWiring::RegisterBuiltInExtensions()
{
    // The extension store is reached through the database updater's profile store, so this needs
    // fDBUpdater to exist.
    TBuiltinExtensions::Register(*fDBUpdater->ProfileStore()->ExtensionStore());
}

void TMainWiring::LoadProfileDatabase()
{
    TdMod::Instance().SetINIFileName(TdMod::Instance().jvINIWriter);
    fDBUpdater->dbLoad();
}

void TMainWiring::mniCreateSampleProfileClick()
{
    TSampleProfile::Create(*fDBUpdater);
}

void TMainWiring::StopWorkers()
{
    fPreviewHost->StopWorkers();
    fBrowsing->StopWorkers();
}

void TMainWiring::FreeAtClose()
{
    // Objects are freed in reverse of their dependencies: the editor panel holds the profile
    // editor, and the profile editor was built on the database updater, so neither outlives what
    // it refers to.
    TCrashReporter::SetStopPlayback({});
    fBackdropSetting.reset();
    fEditorPanel.reset();
    fProfileEditor.reset();
    fDBUpdater.reset();
}

// ---------------------------------------------------------------- what the preview asks

bool TMainWiring::StartupFinished() const
{
    return TAppState::Instance().StartupFinished;
}

bool TMainWiring::FileListShowing() const
{
    // A widget pointer comparison: true only while the folder-list panel is the left panel shown.
    return fWindow.LeftPanelShowing() == fWindow.WorkingPanels().pnlMasterFolderList;
}

int TMainWiring::CurrentRow() const
{
    return fBrowsing->CurrentRow();
}

QString TMainWiring::CurrentItemPath() const
{
    return fBrowsing->CurrentListItem();
}

TPreviewSettings TMainWiring::Settings() const
{
    TPreviewSettings Settings;
    Settings.TreatAsText = TPreferences::Current().TreatAsText;
    Settings.SVGAsText = TPreferences::Current().DisplaySVGCode;
    return Settings;
}

bool TMainWiring::WordWrap() const
{
    // Word wrap is read from the checkable menu action, not from the preferences.
    return fWindow.Actions().Action(TCommand::mniWordWrap)->isChecked();
}

bool TMainWiring::DarkMode() const
{
    return TPreferences::Current().DarkMode;
}

bool TMainWiring::RepeatMedia() const
{
    return fWindow.RepeatMedia();
}

TExtType TMainWiring::ExtTypeOf(const QString &Extension) const
{
    return fDBUpdater->ProfileStore()->ExtensionStore()->GetExtTypeByExt(Extension);
}

TTrackRowKind TMainWiring::TrackKindOf(const QString &Path) const
{
    const TExtType Type = ExtTypeOf(TFileName::Extension(Path));
    // An extension the store maps to etAudio gives trAudio, etVideo gives trVideo, and any other
    // type gives trOther.
    return Type == etAudio ? trAudio : Type == etVideo ? trVideo : trOther;
}

bool TMainWiring::AppActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool TMainWiring::ConfirmLargeUtf16Load() const
{
    return TNotices::LgFileSizeLoadWarning();
}
