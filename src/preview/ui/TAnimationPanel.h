#pragma once

#include "preview/TLatestWork.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QMovie;
class TPictureView;

// An animated GIF or WebP, its bounds set by the ResizeGIF rule: the view
// stretches the frames, so resizing costs no decoding. The first frame is read
// off the UI thread and shows at once; the animation then runs from it.
class TAnimationPanel : public QWidget
{
    Q_OBJECT

public:
    // Frames larger than this are decoded on the UI thread for too long to be
    // played: such an animation shows its first frame.
    static constexpr qint64 MaxAnimatedPixels = 2048LL * 2048;

    TAnimationPanel(const QString &ViewName, QWidget *Parent = nullptr);

    // Starts reading Path; Shown or Failed ("QMovie - <why>") follows unless
    // another Load or a Clear comes first. With Animate false the first frame
    // stays until the movie is started.
    void Load(const QString &Path, bool Animate);
    void Clear();
    TPictureView *View() const { return fView; }
    // Null until the first frame is there, and for a still or too large animation.
    QMovie *Movie() const;

signals:
    void Shown(const QString &Path);
    void Failed(const QString &Path, const QString &Error);

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void FirstFrameRead(const QString &Path, bool Animate, const QImage &Frame, const QString &Error);
    void PlaceView();

    TPictureView *fView;
    QPointer<QMovie> fMovie;
    QSize fFrameSize;
    TLatestWork fWork{1};
};
