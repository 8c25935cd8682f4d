/*
 * Builds the preview area and connects it. TPreviewHandOff passes selections to
 * TPreviewDispatcher, and the dispatcher's panel, start and folder reports go out as the host's
 * own signals. The dispatcher's audio and video rows come back to the host as its TMediaPreviewer.
 * The host holds a start back while the selection is still moving and plays it once the hand-off
 * rests. Each listed folder's extensions are gathered on a worker, so the media player can warm up
 * and the photo decoders can load before the first such file is chosen.
 */
#include "preview/ui/TPreviewHost.h"

#include "common/TAppState.h"
#include "common/TFileName.h"
#include "common/TMessageService.h"
#include "common/TPreferences.h"
#include "preview/media/TMediaSession.h"
#include "preview/TFileListModel.h"
#include "preview/decoders/TPhotoDecoderModule.h"
#include "preview/decoders/TPhotoFormats.h"
#include "preview/TMediaModes.h"
#include "preview/TPreviewHandOff.h"
#include "preview/TPreviewShell.h"
#include "preview/TSystemCritical.h"
#include "preview/ui/TMediaPreview.h"
#include "preview/ui/TMusicBackdrop.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewPanels.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>

#include <algorithm>
#include <utility>

// The menu's parent is the panels, so it goes when they do.
TPreviewHost::TPreviewHost(const TPreviewShell &Shell, QObject *Parent)
    : QObject(Parent)
    , fShell(Shell)
    , fPanels(new TPreviewPanels)
    , fMedia(new TMediaPreview(*fPanels, *this, this))
    , fDispatcher(new TPreviewDispatcher(*fPanels, Shell, this))
    , fHandOff(new TPreviewHandOff(this))
    , fBackdrop(new TMusicBackdrop)
    , popMenu(new QMenu(fPanels))
{
    // The music backdrop fills the janus panel.
    fPanels->pnlJanusPanel->layout()->addWidget(fBackdrop);
    BuildPictureMenu();
    ConnectMedia();
    // Audio and video decisions come back to this host through its private TMediaPreviewer side.
    fDispatcher->SetMediaPreviewer(this);
    connect(fDispatcher, &TPreviewDispatcher::PanelWanted, this, &TPreviewHost::PanelWanted);
    connect(fDispatcher, &TPreviewDispatcher::PreviewStarted, this, &TPreviewHost::PreviewStarted);
    connect(fDispatcher, &TPreviewDispatcher::FolderVisited, this, &TPreviewHost::FolderVisited);
    connect(fHandOff, &TPreviewHandOff::Dispatch, fDispatcher, &TPreviewDispatcher::ActOnSelected);
    // When the hand-off rests, a start held back by Start gets its chance.
    connect(fHandOff, &TPreviewHandOff::Rested, this, &TPreviewHost::StartWhereRested);
}

void TPreviewHost::ConnectMedia()
{
    TMediaSession &Session = fMedia->Session();
    connect(&Session, &TMediaSession::KeepAwakeChanged, this,
            [](bool Critical) { TSystemCritical::Instance().SetIsCritical(Critical); });
    connect(&Session, &TMediaSession::Warning, this, [](const QString &Text) { TMessageService::Instance().Warn(Text); });
    connect(&Session, &TMediaSession::TimeCaption, this, &TPreviewHost::StatusWanted);
    connect(&Session, &TMediaSession::OpenFailed, this, &TPreviewHost::ShowOpenFailure);
    // Muted is read after the toggle, so the signal carries the new state.
    connect(fMedia, &TMediaPreview::MuteToggled, this, [this] { emit MuteToggled(fMedia->Session().Muted()); });
    connect(fMedia, &TMediaPreview::PlayPauseUsed, this, &TPreviewHost::PlayPauseUsed);
    connect(fMedia, &TMediaPreview::SetUpFinished, this, &TPreviewHost::MediaSetUpFinished);
}

void TPreviewHost::BuildPictureMenu()
{
    popMenu->setObjectName(QStringLiteral("popMenu"));
    QAction *UseThisImage = popMenu->addAction(tr("Use this image for the music player background"));
    UseThisImage->setObjectName(QStringLiteral("mniUseThisImage"));
    connect(UseThisImage, &QAction::triggered, this, &TPreviewHost::UseThisImageWanted);
    for (QWidget *Panel : PicturePanels()) {
        // With a custom context menu policy, a right click on each picture panel pops the menu at
        // the click point.
        Panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(Panel, &QWidget::customContextMenuRequested, this,
                [this, Panel](const QPoint &At) { popMenu->popup(Panel->mapToGlobal(At)); });
    }
}

QList<QWidget *> TPreviewHost::PicturePanels() const
{
    return {fPanels->pnlPreviewImg, fPanels->pnlPreviewImgWebP, fPanels->pnlPreviewGIF};
}

void TPreviewHost::OfferPictureMenuFrom(QWidget *Source)
{
    Source->installEventFilter(this);
}

bool TPreviewHost::eventFilter(QObject *Watched, QEvent *Event)
{
    QWidget *Showing = fPanels->Showing();
    // Only a keyboard-triggered menu is handled here, and only while a picture panel is at the
    // front. The menu opens at the panel's centre, and returning true keeps Source from handling
    // the event too.
    if (Event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(Event)->reason() == QContextMenuEvent::Keyboard
        && PicturePanels().contains(Showing)) {
        popMenu->popup(Showing->mapToGlobal(Showing->rect().center()));
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

bool TPreviewHost::StartupFinished() const
{
    return fShell.StartupFinished();
}

QString TPreviewHost::CurrentItemPath() const
{
    return fShell.CurrentItemPath();
}

bool TPreviewHost::MediaPanelShowing() const
{
    QWidget *Showing = fPanels->Showing();
    return Showing == fPanels->pnlPreviewVLCAudio || Showing == fPanels->pnlPreviewVLCVideo;
}

// The panels belong to the window's layout by now, which frees them.
TPreviewHost::~TPreviewHost() = default;

void TPreviewHost::ShowPanel(QWidget *Panel, int AlbumMode, bool RepeatMedia)
{
    // Panel must be one of the preview panels.
    Q_ASSERT(fPanels->Panels().contains(Panel));
    const bool Video = Panel == fPanels->pnlPreviewVLCVideo;
    const bool Audio = Panel == fPanels->pnlPreviewVLCAudio;
    const TMediaModes Modes{AlbumMode, RepeatMedia};
    if (Audio)
        fPanels->pnlMusicMode->setText(Modes.MusicModeCaption());
    // Leaving for a non-media panel also lets the computer sleep again.
    if (Video || Audio)
        SetMediaListRepeats(Modes.ListRepeats(Video));
    else
        TSystemCritical::Instance().SetIsCritical(false);
    // The media controls are usable only while a media panel shows.
    for (QWidget *Control : fPanels->MediaControls())
        Control->setEnabled(Video || Audio);
    SetAudioAnimation(Audio);
    fPanels->BringToFront(Panel);
}

void TPreviewHost::ClearThePreview(bool ShowNoHandler)
{
    fDispatcher->ClearThePreview(ShowNoHandler); // stops playback first
}

bool TPreviewHost::StopPlaybackAndWait(int TimeoutMs)
{
    // A stop also forgets a held start, so a later rest does not start playback.
    fRestingPath.clear();
    return fMedia->Session().StopPlaybackAndWait(TimeoutMs);
}

void TPreviewHost::RestoreMediaSettings()
{
    fMedia->Session().MuteAudio(TPreferences::Current().Muted);
}

void TPreviewHost::SetUpMediaPlayer()
{
    fMedia->SetUpInBackground();
}

void TPreviewHost::PrepareFor(const TFileListModel &Listing)
{
    // The current folder is looked at once now, and again after each time Listing is populated.
    connect(&Listing, &TFileListModel::Populated, this, [this, &Listing] { FolderListed(Listing); });
    FolderListed(Listing);
}

// The first song and the first such photo then start without waiting for their
// libraries. The names are read on a worker; each extension found is asked once.
void TPreviewHost::FolderListed(const TFileListModel &Listing)
{
    // The method returns early when the folder is already looked at, or when the warm-up is not
    // due and the photo decoders have already started loading, since nothing is then left to
    // ready.
    if (Listing.Folder() == fLookedAt || (!fMedia->WarmUpDue() && TPhotoDecoderModule::LoadStarted()))
        return;
    fLookedAt = Listing.Folder();
    // The names are copied into the task, so the worker never touches the model.
    fExtensionGathering.Start([this, Names = Listing.FileNames()](quint64 Ticket) {
        QSet<QString> Extensions;
        for (const QString &Name : Names)
            Extensions.insert(TFileName::Extension(Name));
        // The result comes back on the UI thread. Only the latest ticket counts, so a folder left
        // before its names were read is ignored.
        QMetaObject::invokeMethod(this, [this, Ticket, Extensions] {
            if (fExtensionGathering.IsLatest(Ticket))
                ExtensionsListed(Extensions);
        }, Qt::QueuedConnection);
    });
}

void TPreviewHost::ExtensionsListed(const QSet<QString> &Extensions)
{
    const auto IsMedia = [this](const QString &Ext) {
        const TExtType Type = fShell.ExtTypeOf(Ext);
        return Type == etAudio || Type == etVideo;
    };
    const auto IsPhoto = [](const QString &Ext) { return TPhotoFormats::OfExtension(Ext) != TPhotoFormat::None; };
    // A single media extension is enough to warm the player, and a single photo extension is
    // enough to load the decoders.
    if (std::any_of(Extensions.cbegin(), Extensions.cend(), IsMedia))
        fMedia->WarmUpWhenReady();
    if (std::any_of(Extensions.cbegin(), Extensions.cend(), IsPhoto))
        TPhotoDecoderModule::LoadAhead();
}

void TPreviewHost::MediaSetUpFinished(bool Ready, const QString &Waiting)
{
    if (Ready)
        return;
    // Ready means there is nothing to do. Otherwise the user is warned once here.
    TMessageService::Instance().Warn(TMediaPreview::UnavailableMessage());
    // The file that waited for the player gets what shows without one.
    if (!Waiting.isEmpty() && Waiting == fShell.CurrentItemPath())
        fDispatcher->ActOnSelected(Waiting, fShell.CurrentRow(), false);
}

void TPreviewHost::FreeMediaPlayer()
{
    fMedia->Free();
}

bool TPreviewHost::IsAvailable() const
{
    return fMedia->MayBeAvailable();
}

// A held arrow key passes many files: only the one it rests on plays.
void TPreviewHost::Start(const QString &Path, bool IsVideo)
{
    // While the hand-off is moving, only the last path and kind are kept, and each new call
    // overwrites them.
    if (fHandOff->Moving()) {
        fRestingPath = Path;
        fRestingIsVideo = IsVideo;
        return;
    }
    fMedia->Start(Path, IsVideo ? mkVideo : mkAudio);
}

void TPreviewHost::StartWhereRested()
{
    // exchange empties fRestingPath, so a held start plays at most once.
    const QString Path = std::exchange(fRestingPath, QString());
    // Playback starts only if the user still rests on that file and a media panel is at the front.
    if (!Path.isEmpty() && Path == fShell.CurrentItemPath() && MediaPanelShowing())
        fMedia->Start(Path, fRestingIsVideo ? mkVideo : mkAudio);
}

// A file the player cannot open ends in the explanation panel rather than in a
// silent, empty player.
void TPreviewHost::ShowOpenFailure(const QString &Path)
{
    const QString Extension = TFileName::Extension(Path);
    // A path without an extension gets the caption "Media File" instead.
    const bool Named = !Extension.isEmpty();
    fDispatcher->ShowExplanation(
        {Named ? Extension + tr(" File") : tr("Media File"), Qt::AlignLeft,
         {tr("This file could not be played. It may be damaged, incomplete, or in a format the media library "
             "does not support.")}});
}

void TPreviewHost::StartWorkers()
{
    // Release and Hold let the hand-off pass selections on, or hold them back.
    fHandOff->Release();
}

void TPreviewHost::StopWorkers()
{
    fHandOff->Hold();
}

void TPreviewHost::SetAudioAnimation(bool Running)
{
    fBackdrop->SetAnimating(Running);
}

void TPreviewHost::SetMediaListRepeats(bool Repeats)
{
    fMedia->Session().SetListRepeats(Repeats);
}
