// Where the preview plugs into the main window: the file list's selection goes
// through the hand-off to the dispatcher, which learns from the window what it
// needs of the shell, and the Format menu drives the text preview.
#include "app/TMusicBackdropSetting.h"
#include "app/TStateUpdater.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TfmSettings.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "common/TAppState.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "preview/NeighbourFiles.h"
#include "preview/TFileListModel.h"
#include "preview/TPreviewHandOff.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "preview/ui/TMusicBackdrop.h"
#include "preview/ui/TPicturePanel.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewHost.h"
#include "preview/ui/TPreviewPanels.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TProfileStore.h"
#include "tools/TNotices.h"

using TCommand = TMainCommands::TCommand;

// Fills the dispatcher's hooks with lambdas that read the window's state at call time. Then it
// routes the file list's selection through the hand-off, ties picture prefetching to the list, and
// binds the Format menu.
void TfmMain::PlugInPreview()
{
    TPreviewDispatcher &Dispatcher = fPreviewHost->Dispatcher();
    TPreviewDispatcher::THooks &Hooks = Dispatcher.Hooks();
    Hooks.StartupFinished = [] { return TAppState::Instance().StartupFinished; };
    // Unlike StartupFinished, this also requires the folder list in the left area, so nothing
    // previews while a picker or the editor shows.
    Hooks.CanPreview = [this] {
        return TAppState::Instance().StartupFinished && fLeftPanelShowing == fWorking->pnlMasterFolderList;
    };
    // With no current index the row is -1.
    Hooks.CurrentRow = [this] { return fBrowsing->Widgets().jamFiles->currentIndex().row(); };
    Hooks.ScrollRowIntoView = [this](int Row) {
        fBrowsing->Widgets().jamFiles->scrollTo(fBrowsing->Model().index(Row, 0));
    };
    Hooks.UpdateFormCaption = [this](const QString &Name) { UpdateFormCaption(Name); };
    Hooks.UpdateMRU = [this](const QString &Folder) { fStateUpdater->UpdateMRU(Folder); };
    // A plain function, not a lambda: the large UTF-16 confirmation needs nothing from the window.
    Hooks.ConfirmLargeUtf16Load = &TNotices::LgFileSizeLoadWarning;
    // The preferences are read on each call, so a change made in the preferences dialog applies
    // without rewiring.
    Hooks.Settings = [] {
        TPreviewSettings Settings;
        Settings.TreatAsText = TPreferences::Current().TreatAsText;
        Settings.SVGAsText = TPreferences::Current().DisplaySVGCode;
        return Settings;
    };
    Hooks.WordWrap = [this] { return fActions->Action(TCommand::mniWordWrap)->isChecked(); };
    Hooks.DarkMode = [] { return TPreferences::Current().DarkMode; };
    Hooks.ExtTypeOf = [this](const QString &Ext) {
        return fDBUpdater->ProfileStore()->ExtensionStore()->GetExtTypeByExt(Ext);
    };

    // The selection reaches the dispatcher through the hand-off, which holds
    // while a folder is being listed.
    TPreviewHandOff &HandOff = fPreviewHost->HandOff();
    // The hand-off takes its arguments as path, folder flag, row, in that order.
    connect(fBrowsing, &TBrowsingController::PreviewRequested, &HandOff,
            [&HandOff](const QString &Path, int Row, bool IsFolder) { HandOff.SetFileList(Path, IsFolder, Row); });
    // A folder change or a full refresh holds the hand-off, and Populated releases it. A selection
    // made during listing waits until the model is filled.
    connect(&fBrowsing->Model(), &TFileListModel::FolderChanged, &HandOff, &TPreviewHandOff::Hold);
    connect(&fBrowsing->Model(), &TFileListModel::BeforeFullRefresh, &HandOff, &TPreviewHandOff::Hold);
    connect(&fBrowsing->Model(), &TFileListModel::Populated, &HandOff, &TPreviewHandOff::Release);
    // While a picture shows, its neighbours in the list decode ahead.
    connect(&Dispatcher, &TPreviewDispatcher::Previewed, this, [this, &Dispatcher](const QString &Path) {
        // The neighbours of the previewed file in the current list are decoded ahead.
        Dispatcher.PrefetchPictures(NeighbourFiles(fBrowsing->Model(), Path));
    });
    // A folder change drops the prefetched pictures of the old folder.
    connect(&fBrowsing->Model(), &TFileListModel::FolderChanged, &Dispatcher.Picture(), &TPicturePanel::DropPrefetched);

    const std::pair<TCommand, TPreviewEncoding> Encodings[] = {
        {TCommand::mniDefaultEncoding, TPreviewEncoding::Ansi},
        {TCommand::mniUnicode8Encoding, TPreviewEncoding::Utf8},
        {TCommand::mniUnicode16Encoding, TPreviewEncoding::Utf16LE},
        {TCommand::mniUnicode16BigEndianEncoding, TPreviewEncoding::Utf16BE},
    };
    // Encoding = Encoding copies the bound name into the lambda, since C++17 cannot capture a
    // structured binding directly.
    for (const auto &[Command, Encoding] : Encodings)
        fActions->Bind(Command, &Dispatcher, [&Dispatcher, Encoding = Encoding] { Dispatcher.SetEncoding(Encoding); });
    fActions->Bind(TCommand::mniWordWrap, &Dispatcher, &TPreviewDispatcher::WordWrapChanged);
}

// After the preferences dialog: the current item again, under the new rules.
void TfmMain::RedrawCurrentItem()
{
    const int Row = fBrowsing->Widgets().jamFiles->currentIndex().row();
    // Row is -1 when nothing is current. The item is not dispatched again while the audio or video
    // panel shows.
    if (Row >= 0 && fRightPanelShowing != fPreviews->pnlPreviewVLCAudio && fRightPanelShowing != fPreviews->pnlPreviewVLCVideo)
        fPreviewHost->Dispatcher().ActOnSelected(fBrowsing->Model().FilePath(Row), Row, fBrowsing->Model().IsFolder(Row));
}

void TfmMain::PlugInBackdrop()
{
    fBackdropSetting = std::make_unique<TMusicBackdropSetting>(*fStateUpdater);
    // A decode may end after the window has let go of its settings.
    const TMusicBackdrop &Backdrop = fPreviewHost->Backdrop();
    // The Shown and Failed handlers check fBackdropSetting before using it.
    connect(&Backdrop, &TMusicBackdrop::Shown, this, [this](const QString &Path) {
        if (fBackdropSetting)
            fBackdropSetting->PictureShown(Path);
    });
    connect(&Backdrop, &TMusicBackdrop::Failed, this, [this](const QString &Path) {
        if (fBackdropSetting)
            fBackdropSetting->PictureFailed(Path);
    });
    connect(fPreviewHost, &TPreviewHost::UseThisImageWanted, this, &TfmMain::mniUseThisImageClick);
    // The file list gets the picture menu, whose "use this image" request reaches
    // mniUseThisImageClick.
    fPreviewHost->OfferPictureMenuFrom(fBrowsing->Widgets().jamFiles);
}

void TfmMain::mniUseThisImageClick()
{
    const int Row = fBrowsing->SelectedRow();
    // With no selection the path is empty. PrepareChoice also gets the selection count, and an
    // empty result shows nothing.
    const QString Path = Row < 0 ? QString() : fBrowsing->Model().FilePath(Row);
    ShowMusicPlayerBackground(fBackdropSetting->PrepareChoice(fBrowsing->SelectedRowCount(), Path));
}

// The stored backdrop, or the built-in picture when there is none to show.
void TfmMain::RestoreMusicPlayerBackground()
{
    const QString Target = fBackdropSetting->Prepare(fStateUpdater->MusicPlayerBackdrop());
    // An empty result from Prepare falls back to the built-in picture, so the player always gets a
    // backdrop.
    fPreviewHost->Backdrop().Show(Target.isEmpty() ? TMusicBackdrop::DefaultPicture : Target);
}

void TfmMain::ShowMusicPlayerBackground(const QString &Target)
{
    // An empty target leaves the current backdrop in place.
    if (!Target.isEmpty())
        fPreviewHost->Backdrop().Show(Target);
}
