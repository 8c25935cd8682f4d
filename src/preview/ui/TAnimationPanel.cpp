/*
 * Shows an animation in two steps. Load reads the first frame in background work, and
 * FirstFrameRead, run on the panel's thread only for the latest Load, shows it and makes the
 * QMovie when the frame is small enough. The view's geometry comes from ResizeGIF for the frame
 * size and is recomputed on each resize. Clear cancels pending work and drops the movie.
 */
#include "preview/ui/TAnimationPanel.h"

#include "preview/ResizeGIF.h"
#include "preview/ui/TPictureView.h"

#include <QImageReader>
#include <QMovie>

TAnimationPanel::TAnimationPanel(const QString &ViewName, QWidget *Parent)
    : QWidget(Parent)
    , fView(new TPictureView(this))
{
    fView->setObjectName(ViewName);
}

void TAnimationPanel::Load(const QString &Path, bool Animate)
{
    // Clearing first cancels any earlier read, so its result fails IsLatest and is dropped.
    Clear();
    fWork.Start([this, Path, Animate](quint64 Ticket) {
        QImageReader Reader(Path);
        const QImage Frame = Reader.read();
        const QString Error = Frame.isNull() ? Reader.errorString() : QString();
        QMetaObject::invokeMethod(this, [this, Ticket, Path, Animate, Frame, Error] {
            if (fWork.IsLatest(Ticket))
                FirstFrameRead(Path, Animate, Frame, Error);
        }, Qt::QueuedConnection);
    });
}

void TAnimationPanel::FirstFrameRead(const QString &Path, bool Animate, const QImage &Frame, const QString &Error)
{
    if (Frame.isNull()) {
        // An empty error string from the reader is shown as "no frames".
        emit Failed(Path, QStringLiteral("QMovie - ") + (Error.isEmpty() ? QStringLiteral("no frames") : Error));
        return;
    }
    fFrameSize = Frame.size();
    fView->SetImage(Frame);
    // Example: a 2048 by 2048 frame still animates, while 2049 by 2048 shows only its first frame;
    // the product is taken in 64 bits.
    if (qint64(Frame.width()) * Frame.height() <= MaxAnimatedPixels) {
        auto *Movie = new QMovie(Path, QByteArray(), this);
        // CacheNone keeps no decoded frames around between them.
        Movie->setCacheMode(QMovie::CacheNone);
        fMovie = Movie;
        fView->SetMovie(Movie, Frame);
        if (Animate)
            Movie->start();
    }
    PlaceView();
    emit Shown(Path);
}

void TAnimationPanel::Clear()
{
    fWork.Cancel();
    fView->Clear();
    // fMovie is a QPointer, so it reads null after the delete and Movie() then reports no movie.
    delete fMovie;
    fFrameSize = QSize();
}

void TAnimationPanel::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    PlaceView();
}

void TAnimationPanel::PlaceView()
{
    if (fFrameSize.isEmpty())
        return;
    // When ResizeGIF gives no bounds the view keeps its current geometry.
    if (const std::optional<QRect> Bounds = ResizeGIF(fFrameSize, width(), height()))
        fView->setGeometry(*Bounds);
}

QMovie *TAnimationPanel::Movie() const
{
    return fMovie;
}
