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
    connect(Movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    update();
}

void TPictureView::Clear()
{
    if (fMovie)
        disconnect(fMovie, nullptr, this, nullptr);
    fMovie = nullptr;
    fImage = QImage();
    update();
}

QImage TPictureView::Frame() const
{
    return fMovie && !fMovie->currentImage().isNull() ? fMovie->currentImage() : fImage;
}

void TPictureView::paintEvent(QPaintEvent *)
{
    const QImage Frame = this->Frame();
    if (Frame.isNull())
        return;
    const QSize Size = Frame.size().scaled(size(), Qt::KeepAspectRatio);
    QRect Target(QPoint(), Size);
    Target.moveCenter(rect().center());
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(Target, Frame);
}
