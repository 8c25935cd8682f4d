/*
 * Builds one side of the conflict preview as a stacked layout. Its first page is an empty widget,
 * followed by five named panels indexed by TPanel; SetVisiblePanel picks a page and Clear goes
 * back to the empty one. Still pictures are decoded by TPictureLoader, and each load gets a ticket
 * so that only the newest result is shown. Animated WebP and GIF files play through a QMovie, and
 * media plays through a TVlcPlayer drawing into the side's video surface. Every child's object
 * name ends with the side name.
 */
#include "fileops/ui/TConflictPreviewSide.h"

#include "common/TTrace.h"
#include "platform/TVlcLibrary.h"
#include "platform/TVlcPlayer.h"
#include "preview/TPictureLoader.h"
#include "preview/ui/TPictureView.h"
#include "preview/ui/TVideoSurface.h"

#include <QLabel>
#include <QMovie>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

TPictureView *NamedView(const QString &Name)
{
    auto *View = new TPictureView;
    View->setObjectName(Name);
    return View;
}

} // namespace

TConflictPreviewSide::TConflictPreviewSide(const QString &Side, QWidget *Parent)
    : QWidget(Parent)
    , fStack(new QStackedLayout(this))
    , fEmpty(new QWidget)
    , fImage(NamedView(QStringLiteral("jvImageTop") + Side))
    , fWebP(NamedView(QStringLiteral("skiaAnimatedImg") + Side))
    , fGIF(NamedView(QStringLiteral("jvGIF") + Side))
    , fSurface(new TVideoSurface(Side + QStringLiteral("VLCPlayer")))
{
    setObjectName(QStringLiteral("pnlConflictTop") + Side);
    // Added first, the empty page is what the stack shows until a panel is picked.
    fStack->addWidget(fEmpty);
    // fPanels is indexed by the TPanel values, so SetVisiblePanel can look up its page directly.
    fPanels[pnImage] = AddPanel(QStringLiteral("pnlImage") + Side, fImage);
    fPanels[pnWebP] = AddPanel(QStringLiteral("pnlWebP") + Side, fWebP);
    fPanels[pnGIF] = AddPanel(QStringLiteral("pnlGIF") + Side, fGIF);
    fPanels[pnMedia] = AddPanel(QStringLiteral("pnlVLC") + Side, fSurface);
    fPanels[pnNoHandler] = AddPanel(QStringLiteral("pnlNoHandler") + Side, BuildNoHandlerPanel(Side));
    // Decoded pictures arrive through this signal; StillDecoded drops any whose ticket is not the
    // latest.
    connect(&fLoader, &TPictureLoader::Loaded, this, &TConflictPreviewSide::StillDecoded);
}

TConflictPreviewSide::~TConflictPreviewSide() = default;

void TConflictPreviewSide::SetVisiblePanel(TPanel Panel)
{
    TRACK_ROUTINE("SetVisiblePanel within TfmMoveCopyConflict.FormShow");
    fStack->setCurrentWidget(fPanels[Panel]);
}

bool TConflictPreviewSide::Load(TPanel Panel, const QString &File)
{
    if (Panel == pnMedia)
        return Play(File);
    return Panel == pnImage ? LoadStill(File) : LoadMovie(Panel, File);
}

void TConflictPreviewSide::SetNoHandlerTexts(const QString &Extension, const QString &Description)
{
    fExtName->setText(Extension);
    fNoHandlerDesc->setText(Description);
}

void TConflictPreviewSide::Clear()
{
    // Cancelling and zeroing the ticket make results of loads started before Clear no longer match
    // in StillDecoded.
    fLoader.Cancel();
    fStillTicket = 0;
    for (TPictureView *View : {fImage, fWebP, fGIF})
        View->Clear();
    // The views are cleared first, so none still shows the movie being deleted.
    delete fMovie;
    fMovie = nullptr;
    // Destroying the player lets go of the media file.
    fPlayer.reset();
    SetNoHandlerTexts(QString(), QString());
    fStack->setCurrentWidget(fEmpty);
}

QWidget *TConflictPreviewSide::AddPanel(const QString &Name, QWidget *Content)
{
    // Each content sits in a margin-free page carrying the panel's name.
    auto *Panel = new QWidget;
    Panel->setObjectName(Name);
    auto *Layout = new QVBoxLayout(Panel);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Content);
    fStack->addWidget(Panel);
    return Panel;
}

QWidget *TConflictPreviewSide::BuildNoHandlerPanel(const QString &Side)
{
    auto *Content = new QWidget;
    auto *Layout = new QVBoxLayout(Content);
    auto *Icon = new QLabel;
    Icon->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(64, 64));
    Icon->setAlignment(Qt::AlignCenter);
    // The labels are kept so that SetNoHandlerTexts and the accessors can reach them. Plain text
    // keeps an extension or description from being read as markup.
    fExtName = new QLabel;
    fExtName->setObjectName(QStringLiteral("lblExtName") + Side);
    fExtName->setAlignment(Qt::AlignCenter);
    fExtName->setTextFormat(Qt::PlainText);
    QFont Big = fExtName->font();
    // Twice the label's default point size, in bold.
    Big.setPointSize(Big.pointSize() * 2);
    Big.setBold(true);
    fExtName->setFont(Big);
    fNoHandlerDesc = new QLabel;
    fNoHandlerDesc->setObjectName(QStringLiteral("lblNoHandlerDesc") + Side);
    fNoHandlerDesc->setAlignment(Qt::AlignCenter);
    fNoHandlerDesc->setTextFormat(Qt::PlainText);
    fNoHandlerDesc->setWordWrap(true);
    Layout->addWidget(Icon);
    Layout->addWidget(fExtName);
    Layout->addStretch(1);
    Layout->addWidget(fNoHandlerDesc);
    return Content;
}

TPictureView *TConflictPreviewSide::View(TPanel Panel) const
{
    // Every panel other than WebP and GIF maps to the still picture view.
    return Panel == pnWebP ? fWebP : Panel == pnGIF ? fGIF : fImage;
}

bool TConflictPreviewSide::LoadStill(const QString &File)
{
    // The preview's own decoder, off the UI thread: upright, in sRGB, today's photo
    // formats included. The side may not be laid out yet, so the bound is what any
    // screen shows at most.
    fImage->Clear();
    // Kept so that StillFailed can name the file.
    fStillFile = File;
    // A new ticket makes the result of any earlier load stale.
    fStillTicket = fLoader.Load(File, QSize(2048, 2048));
    return true;
}

void TConflictPreviewSide::StillDecoded(quint64 Ticket, const TDecodedPicture &Picture)
{
    if (Ticket != fStillTicket)
        return;
    // A null image means the decode failed; the caller hears of it through StillFailed.
    if (Picture.Image.isNull())
        emit StillFailed(fStillFile);
    else
        fImage->SetImage(Picture.Image);
}

bool TConflictPreviewSide::LoadMovie(TPanel Panel, const QString &File)
{
    auto *Movie = new QMovie(File, QByteArray(), this);
    // Starting the movie decodes its first frame, so a file that cannot be shown is caught here.
    // It is then deleted and the movie already shown is kept.
    Movie->start(); // decodes the first frame at once
    if (!Movie->isValid() || Movie->currentImage().isNull()) {
        delete Movie;
        return false;
    }
    // The old movie is replaced only once the new one has proved it can be shown.
    delete fMovie;
    fMovie = Movie;
    View(Panel)->SetMovie(Movie);
    return true;
}

bool TConflictPreviewSide::Play(const QString &File)
{
    const std::shared_ptr<TVlcLibrary> Library = TVlcLibrary::Installed();
    // Without an installed library it returns false, so the caller can fall back.
    if (!Library)
        return false;
    // Making a new player destroys the previous one and its file.
    fPlayer = std::make_unique<TVlcPlayer>(Library);
    // The video is drawn into the surface's native window.
    fPlayer->SetVideoWindow(fSurface->XWindow());
    fPlayer->SetPlayModeRepeat(true);
    fPlayer->SetItem(File);
    fPlayer->Play();
    return true;
}
