#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class QMovie;

// Shows a picture or the running frame of an animation, scaled to fit with its
// proportions kept and centred; small pictures are enlarged as well.
class TPictureView : public QWidget
{
    Q_OBJECT

public:
    explicit TPictureView(QWidget *Parent = nullptr);

    void SetImage(const QImage &Image);
    // Shows Movie's frames as it plays, and Poster until it has one; the view
    // does not own the movie.
    void SetMovie(QMovie *Movie, const QImage &Poster = QImage());
    void Clear();
    // What the view shows now (the running frame of an animation).
    QImage Frame() const;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    const QImage &ScaledStill(const QSize &Size);

    QImage fImage;
    // fImage as last painted: smooth scaling is what a repaint of a still costs.
    QImage fScaled;
    QPointer<QMovie> fMovie;
};
