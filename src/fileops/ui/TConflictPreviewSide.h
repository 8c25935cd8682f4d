#pragma once

#include <QWidget>

class QLabel;
class QMovie;
class QStackedLayout;
class TPictureView;

// One half of the conflict dialog's preview area: a picture panel, an animated
// picture panel, a GIF panel and a no-preview panel, of which one is shown. The
// children are named after the side ("pnlImageLeft", "lblExtNameRight" ...).
class TConflictPreviewSide : public QWidget
{
    Q_OBJECT

public:
    enum TPanel { pnImage, pnWebP, pnGIF, pnNoHandler };

    explicit TConflictPreviewSide(const QString &Side, QWidget *Parent = nullptr);

    // Shows Panel; an empty side shows nothing at all.
    void SetVisiblePanel(TPanel Panel);
    // Loads File into Panel's picture; false when it cannot be shown.
    bool Load(TPanel Panel, const QString &File);
    void SetNoHandlerTexts(const QString &Extension, const QString &Description);
    // Stops animations and lets go of every picture.
    void Clear();

    QLabel *ExtensionLabel() const { return fExtName; }
    QLabel *DescriptionLabel() const { return fNoHandlerDesc; }

private:
    QWidget *AddPanel(const QString &Name, QWidget *Content);
    QWidget *BuildNoHandlerPanel(const QString &Side);
    TPictureView *View(TPanel Panel) const;
    bool LoadStill(const QString &File);
    bool LoadMovie(TPanel Panel, const QString &File);

    QStackedLayout *fStack;
    QWidget *fEmpty;
    QWidget *fPanels[4] = {};
    TPictureView *fImage;
    TPictureView *fWebP;
    TPictureView *fGIF;
    QLabel *fExtName = nullptr;
    QLabel *fNoHandlerDesc = nullptr;
    QMovie *fMovie = nullptr;
};
