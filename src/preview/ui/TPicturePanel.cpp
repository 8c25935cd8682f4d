#include "preview/ui/TPicturePanel.h"

#include "preview/ui/TPictureView.h"

#include <QScreen>
#include <QVBoxLayout>

namespace {

// Resizing by dragging decodes once the size rests, not for every pixel.
constexpr int ResizeSettleMs = 150;

} // namespace

TPicturePanel::TPicturePanel(const QString &ViewName, QWidget *Parent)
    : QWidget(Parent)
    , fView(new TPictureView)
{
    fView->setObjectName(ViewName);
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(fView);
    fResizeSettle.setSingleShot(true);
    fResizeSettle.setInterval(ResizeSettleMs);
    connect(&fResizeSettle, &QTimer::timeout, this, &TPicturePanel::DecodeAgainIfGrown);
    connect(&fLoader, &TPictureLoader::Loaded, this, &TPicturePanel::Decoded);
    connect(&fPrefetcher, &TPicturePrefetcher::Prefetched, this, &TPicturePanel::PrefetchEnded);
}

void TPicturePanel::Load(const QString &Path)
{
    fView->Clear();
    fPath = Path;
    fFullSize = QSize();
    fTicket = 0;
    fAwaitsPrefetch = false;
    const QSize Wanted = WantedSize();
    if (const std::optional<TDecodedPicture> Ready = fPrefetcher.Take(Path, Wanted)) {
        fLoader.Cancel();
        Present(*Ready);
        return;
    }
    // Decoding it twice would only make the user wait longer.
    fAwaitsPrefetch = fPrefetcher.IsPending(Path);
    if (fAwaitsPrefetch)
        fLoader.Cancel();
    else
        fTicket = fLoader.Load(Path, Wanted);
}

void TPicturePanel::Clear()
{
    fLoader.Cancel();
    fView->Clear();
    fPath.clear();
    fTicket = 0;
    fAwaitsPrefetch = false;
}

void TPicturePanel::Prefetch(const QStringList &Paths)
{
    fPrefetcher.Prefetch(Paths, WantedSize());
    DecodeIfNoLongerAhead();
}

void TPicturePanel::DropPrefetched()
{
    fPrefetcher.Clear();
    DecodeIfNoLongerAhead();
}

// The picture awaited from the prefetch is no longer on its way: it decodes here.
void TPicturePanel::DecodeIfNoLongerAhead()
{
    if (!fAwaitsPrefetch || fPrefetcher.IsPending(fPath))
        return;
    fAwaitsPrefetch = false;
    fTicket = fLoader.Load(fPath, WantedSize());
}

void TPicturePanel::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    if (!fPath.isEmpty())
        fResizeSettle.start();
}

void TPicturePanel::Decoded(quint64 Ticket, const TDecodedPicture &Picture)
{
    if (Ticket == fTicket && Ticket != 0)
        Present(Picture);
}

void TPicturePanel::PrefetchEnded(const QString &Path, const TDecodedPicture &Picture)
{
    if (!fAwaitsPrefetch || Path != fPath)
        return;
    fAwaitsPrefetch = false;
    Present(Picture);
}

void TPicturePanel::Present(const TDecodedPicture &Picture)
{
    if (Picture.Image.isNull()) {
        emit Failed(fPath, Picture.Error);
        return;
    }
    fFullSize = Picture.FullSize;
    fView->SetImage(Picture.Image);
    if (Picture.QuickLook)
        emit QuickLookShown(fPath);
    else
        emit Shown(fPath);
}

void TPicturePanel::DecodeAgainIfGrown()
{
    const QImage Shown = fView->Frame();
    if (Shown.isNull() || !fFullSize.isValid())
        return;
    const QSize Wanted = WantedSize();
    fPrefetcher.DropSmallerThan(Wanted);
    const QSize Fitting = fFullSize.scaled(Wanted, Qt::KeepAspectRatio).boundedTo(fFullSize);
    if (Fitting.width() > Shown.width())
        fTicket = fLoader.Load(fPath, Wanted); // the old picture shows until this one arrives
}

QSize TPicturePanel::WantedSize() const
{
    // A panel never shown has no size of its own yet: the area it will show in
    // bounds it, or before the window shows the screen. A hidden backdrop decoded
    // for the largest screen would hold megabytes from the start.
    const qreal Ratio = devicePixelRatioF();
    for (const QWidget *Bound = this; Bound; Bound = Bound->parentWidget()) {
        if (Bound->isVisible() && !Bound->size().isEmpty())
            return Bound->size() * Ratio;
    }
    const QScreen *Screen = screen();
    return Screen ? Screen->availableSize() * Ratio : QSize(2048, 2048);
}
