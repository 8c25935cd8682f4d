/*
 * Paints a still picture, or the running frame of an animation, scaled to fit the widget with its
 * proportions kept and centred. SetImage and SetMovie both call Clear first, so an earlier movie's
 * frame connection is cut before a new source arrives. A still is scaled once into fScaled and
 * reused until the target size or pixel ratio changes. Movie frames are scaled at each paint.
 */
#include "preview/ui/TPictureView.h"

#include <QMovie>
#include <QPainter>

TPictureView::TPictureView(QWidget *Parent)
    : QWidget(Parent)
{
}

void TPictureView::SetImage(const QImage &Image)
{
    Clear();
    fImage = Image;
    update();
}

void TPictureView::SetMovie(QMovie *Movie, const QImage &Poster)
{
    Clear();
    fImage = Poster;
    fMovie = Movie;
    // QWidget::update is overloaded, and qOverload<> picks the one without arguments. Each new
    // frame then schedules a repaint until Clear disconnects it.
    connect(Movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    update();
}

void TPictureView::Clear()
{
    // Only the movie's connections to this view go. The movie itself is not the view's to delete.
    if (fMovie)
        disconnect(fMovie, nullptr, this, nullptr);
    fMovie = nullptr;
    fImage = QImage();
    // An empty fScaled makes the next ScaledStill scale again.
    fScaled = QImage();
    update();
}

QImage TPictureView::Frame() const
{
    // Until the movie has decoded a frame, the poster in fImage shows.
    return fMovie && !fMovie->currentImage().isNull() ? fMovie->currentImage() : fImage;
}

void TPictureView::paintEvent(QPaintEvent *)
{
    const QImage Frame = this->Frame();
    if (Frame.isNull())
        return;
    // A 400x200 frame in a 300x300 view becomes 300x150 and is centred at a top of 75.
    const QSize Size = Frame.size().scaled(size(), Qt::KeepAspectRatio);
    QRect Target(QPoint(), Size);
    Target.moveCenter(rect().center());
    QPainter Painter(this);
    if (fMovie) {
        Painter.setRenderHint(QPainter::SmoothPixmapTransform);
        Painter.drawImage(Target, Frame);
        return;
    }
    // ScaledStill returns an image whose logical size is already Size, so it is drawn without
    // further scaling.
    Painter.drawImage(Target.topLeft(), ScaledStill(Size));
}

const QImage &TPictureView::ScaledStill(const QSize &Size)
{
    const qreal Ratio = devicePixelRatioF();
    // A Size of 300x150 at ratio 2 gives 600x300 device pixels.
    const QSize Pixels = (QSizeF(Size) * Ratio).toSize();
    if (fScaled.size() == Pixels && fScaled.devicePixelRatio() == Ratio)
        return fScaled;
    fScaled = QImage(Pixels, QImage::Format_ARGB32_Premultiplied);
    // A transparent start lets a picture's own transparency show the panel behind it.
    fScaled.fill(Qt::transparent);
    QPainter Painter(&fScaled);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(QRect(QPoint(), Pixels), fImage);
    Painter.end();
    // The ratio is set after painting, so the painting addressed whole device pixels.
    fScaled.setDevicePixelRatio(Ratio);
    return fScaled;
}
