// The preview: the file list's selection goes through the hand-off to the
// dispatcher, the Format menu drives the text preview, and the music player's
// backdrop follows the picture menu.
#include "app/ui/TMainWiring.h"

#include "app/TMusicBackdropSetting.h"
#include "app/TStateUpdater.h"
#include "app/ui/TWiredWindow.h"
#include "app/ui/TMainActions.h"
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

using TCommand = TMainCommands::TCommand;

void TMainWiring::WirePreview()
{
    // Window and Browsing are copied into locals so the lambdas below capture plain pointers
    // instead of this; WindowWidget is their connection context, so Qt drops these connections
    // when the window widget is destroyed.
    TWiredWindow *Window = &fWindow;
    QWidget *WindowWidget = fWindow.Widget();
    TBrowsingController *Browsing = fBrowsing;
    connect(fPreviewHost, &TPreviewHost::PanelWanted, WindowWidget,
            [Window](QWidget *Panel) { Window->SetVisiblePanelForPreview(Panel); });
    connect(fPreviewHost, &TPreviewHost::PreviewStarted, WindowWidget, [Window, Browsing](const QString &Name, int Row) {
        Window->UpdateFormCaption(Name);
        // A negative Row means there is no list row to scroll to; the caption is updated in either
        // case.
        if (Row >= 0)
            Browsing->ScrollToRow(Row);
    });
    connect(fPreviewHost, &TPreviewHost::FolderVisited, &fState, &TStateUpdater::UpdateMRU);

    // The selection reaches the dispatcher through the hand-off, which holds
    // while a folder is being listed.
    TPreviewHandOff &HandOff = fPreviewHost->HandOff();
    // The lambda only reorders the arguments: the signal sends (Path, Row, IsFolder) and
    // SetFileList takes (Path, IsFolder, Row).
    connect(fBrowsing, &TBrowsingController::PreviewRequested, &HandOff,
            [&HandOff](const QString &Path, int Row, bool IsFolder) { HandOff.SetFileList(Path, IsFolder, Row); });
    // A folder change and a full refresh both hold the hand-off, and Populated is its only
    // release, so one Populated ends either kind of hold.
    connect(&fBrowsing->Model(), &TFileListModel::FolderChanged, &HandOff, &TPreviewHandOff::Hold);
    connect(&fBrowsing->Model(), &TFileListModel::BeforeFullRefresh, &HandOff, &TPreviewHandOff::Hold);
    connect(&fBrowsing->Model(), &TFileListModel::Populated, &HandOff, &TPreviewHandOff::Release);

    // Dispatcher is a reference into fPreviewHost, so the lambda below that captures it by
    // reference depends on the host outliving the connection.
    TPreviewDispatcher &Dispatcher = fPreviewHost->Dispatcher();
    // While a picture shows, its neighbours in the list decode ahead.
    connect(&Dispatcher, &TPreviewDispatcher::Previewed, this, [this, &Dispatcher](const QString &Path) {
        // Each completed preview recomputes the neighbours of Path in the current model, so the
        // prefetch set follows the selection row by row.
        Dispatcher.PrefetchPictures(NeighbourFiles(fBrowsing->Model(), Path));
    });
    // Prefetched pictures belong to the previous folder's neighbours, so a folder change discards
    // them.
    connect(&fBrowsing->Model(), &TFileListModel::FolderChanged, &Dispatcher.Picture(), &TPicturePanel::DropPrefetched);
    // Each Format menu encoding command paired with the preview encoding it selects; the default
    // command means ANSI.
    const std::pair<TCommand, TPreviewEncoding> Encodings[] = {
        {TCommand::mniDefaultEncoding, TPreviewEncoding::Ansi},
        {TCommand::mniUnicode8Encoding, TPreviewEncoding::Utf8},
        {TCommand::mniUnicode16Encoding, TPreviewEncoding::Utf16LE},
        {TCommand::mniUnicode16BigEndianEncoding, TPreviewEncoding::Utf16BE},
    };
    for (const auto &[Command, Encoding] : Encodings)
        fWindow.Actions().Bind(Command, &Dispatcher,
                               [&Dispatcher, Encoding = Encoding] { Dispatcher.SetEncoding(Encoding); });
    // Word wrap needs no mapping, so its command goes straight to the dispatcher's slot.
    fWindow.Actions().Bind(TCommand::mniWordWrap, &Dispatcher, &TPreviewDispatcher::WordWrapChanged);
}

void TMainWiring::RedrawCurrentItem()
{
    const int Row = fBrowsing->CurrentRow();
    const TPreviewPanels &Panels = fPreviewHost->Panels();
    QWidget *Showing = fWindow.RightPanelShowing();
    // A negative row means nothing is current. While the VLC audio or video panel shows, the media
    // preview is left alone; otherwise the current row's preview is run again through
    // ActOnSelected.
    if (Row >= 0 && Showing != Panels.pnlPreviewVLCAudio && Showing != Panels.pnlPreviewVLCVideo)
        fPreviewHost->Dispatcher().ActOnSelected(fBrowsing->Model().FilePath(Row), Row, fBrowsing->Model().IsFolder(Row));
}

void TMainWiring::WireBackdrop()
{
    // The setting is built from fState here; the handlers below test it for null on every call
    // rather than once.
    fBackdropSetting = std::make_unique<TMusicBackdropSetting>(fState);
    // A decode may end after the window has let go of its settings.
    const TMusicBackdrop &Backdrop = fPreviewHost->Backdrop();
    // Each outcome of a backdrop decode is reported to the setting by picture path, Shown on
    // success and Failed otherwise.
    connect(&Backdrop, &TMusicBackdrop::Shown, this, [this](const QString &Path) {
        if (fBackdropSetting)
            fBackdropSetting->PictureShown(Path);
    });
    connect(&Backdrop, &TMusicBackdrop::Failed, this, [this](const QString &Path) {
        if (fBackdropSetting)
            fBackdropSetting->PictureFailed(Path);
    });
    connect(fPreviewHost, &TPreviewHost::UseThisImageWanted, this, &TMainWiring::mniUseThisImageClick);
    // The picture menu is offered from the file list widget jamFiles.
    fPreviewHost->OfferPictureMenuFrom(fBrowsing->Widgets().jamFiles);
}

void TMainWiring::mniUseThisImageClick()
{
    const int Row = fBrowsing->SelectedRow();
    // With no selected row the path is empty; PrepareChoice also gets the count of selected rows.
    // fBackdropSetting is dereferenced without a test, so WireBackdrop must have run first.
    const QString Path = Row < 0 ? QString() : fBrowsing->Model().FilePath(Row);
    ShowMusicPlayerBackground(fBackdropSetting->PrepareChoice(fBrowsing->SelectedRowCount(), Path));
}

// The stored backdrop, or the built-in picture when there is none to show.
void TMainWiring::RestoreMusicPlayerBackground()
{
    const QString Target = fBackdropSetting->Prepare(fState.MusicPlayerBackdrop());
    // Prepare turns the stored backdrop into a target; an empty target falls back to
    // TMusicBackdrop::DefaultPicture.
    fPreviewHost->Backdrop().Show(Target.isEmpty() ? TMusicBackdrop::DefaultPicture : Target);
}

void TMainWiring::ShowMusicPlayerBackground(const QString &Target)
{
    // An empty target means there is nothing to show, so the backdrop currently showing stays.
    if (!Target.isEmpty())
        fPreviewHost->Backdrop().Show(Target);
}
