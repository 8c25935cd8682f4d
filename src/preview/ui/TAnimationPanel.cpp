#include "preview/ui/TAnimationPanel.h"

#include "preview/ResizeGIF.h"
#include "preview/ui/TPictureView.h"

#include <QMovie>

TAnimationPanel::TAnimationPanel(const QString &ViewName, QWidget *Parent)
    : QWidget(Parent)
    , fView(new TPictureView(this))
{
    fView->setObjectName(ViewName);
}

QString TAnimationPanel::Load(const QString &Path, bool Animate)
{
    Clear();
    auto *Movie = new QMovie(Path, QByteArray(), this);
    Movie->setCacheMode(QMovie::CacheNone);
    if (!Movie->isValid() || !Movie->jumpToFrame(0) || Movie->currentImage().isNull()) {
        const QString Error = Movie->lastErrorString();
        delete Movie;
        return QStringLiteral("QMovie - ") + (Error.isEmpty() ? QStringLiteral("no frames") : Error);
    }
    fMovie = Movie;
    fView->SetMovie(Movie);
    PlaceView();
    if (Animate)
        Movie->start();
    return QString();
}

void TAnimationPanel::Clear()
{
    fView->Clear();
    delete fMovie;
}

void TAnimationPanel::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    PlaceView();
}

void TAnimationPanel::PlaceView()
{
    if (!fMovie)
        return;
    if (const std::optional<QRect> Bounds = ResizeGIF(fMovie->currentImage().size(), width(), height()))
        fView->setGeometry(*Bounds);
}

QMovie *TAnimationPanel::Movie() const
{
    return fMovie;
}
