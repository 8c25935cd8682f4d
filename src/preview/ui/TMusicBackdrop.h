#pragma once

#include <QWidget>

class QStackedLayout;
class TAnimationPanel;
class TPicturePanel;

// The picture behind the music player: the built-in one (DefaultPicture) until
// the user chooses one, then the chosen picture, animated when it is a GIF or a WebP. One of the
// three views (imgAudioReg, imgAudioGIF, imgAudioWebP) shows at a time.
class TMusicBackdrop : public QWidget
{
    Q_OBJECT

public:
    explicit TMusicBackdrop(QWidget *Parent = nullptr);

    // Shown or Failed follows: at once for animations, once decoded for still
    // pictures (the decoding runs off the UI thread).
    void Show(const QString &Path);
    // Animations run only while the music player is on screen.
    void SetAnimating(bool Running);

    QWidget *Showing() const;
    TPicturePanel &Still() const { return *fStill; }
    TAnimationPanel &GIF() const { return *fGIF; }
    TAnimationPanel &WebP() const { return *fWebP; }

    static const QString DefaultPicture;

signals:
    void Shown(const QString &Path);
    void Failed(const QString &Path, const QString &Error);

private:
    void ShowAnimation(TAnimationPanel &Panel, const QString &Path);
    void Refuse(QString Path, QString Error);

    TPicturePanel *fStill;
    TAnimationPanel *fGIF;
    TAnimationPanel *fWebP;
    QStackedLayout *fStack;
    bool fAnimating = false;
};
