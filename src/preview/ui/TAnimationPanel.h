#pragma once

#include <QPointer>
#include <QWidget>

class QMovie;
class TPictureView;

// An animated GIF or WebP, its bounds set by the ResizeGIF rule: the view
// stretches the frames, so resizing costs no decoding.
class TAnimationPanel : public QWidget
{
    Q_OBJECT

public:
    TAnimationPanel(const QString &ViewName, QWidget *Parent = nullptr);

    // Empty on success, else "QMovie - <why>". With Animate false the first
    // frame stays.
    QString Load(const QString &Path, bool Animate);
    void Clear();
    TPictureView *View() const { return fView; }
    QMovie *Movie() const;

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void PlaceView();

    TPictureView *fView;
    QPointer<QMovie> fMovie;
};
