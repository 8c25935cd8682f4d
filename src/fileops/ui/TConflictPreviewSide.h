#pragma once

#include "preview/TPictureLoader.h"

#include <QWidget>

#include <memory>

class QLabel;
class QMovie;
class QStackedLayout;
class TPictureView;
class TVideoSurface;
class TVlcPlayer;

// One half of the conflict dialog's preview area: a picture panel, an animated
// picture panel, a GIF panel, a media player that loops its file and a no-preview
// panel, of which one is shown. The
// children are named after the side ("pnlImageLeft", "lblExtNameRight" ...).
class TConflictPreviewSide : public QWidget
{
    Q_OBJECT

public:
    enum TPanel { pnImage, pnWebP, pnGIF, pnMedia, pnNoHandler };

    explicit TConflictPreviewSide(const QString &Side, QWidget *Parent = nullptr);
    ~TConflictPreviewSide() override;

    // Shows Panel; an empty side shows nothing at all.
    void SetVisiblePanel(TPanel Panel);
    // Loads File into Panel's picture, or starts playing it on the media panel;
    // false when it cannot be shown. A still picture decodes on a worker: true
    // then means under way, and StillFailed follows if it cannot be shown.
    bool Load(TPanel Panel, const QString &File);
    void SetNoHandlerTexts(const QString &Extension, const QString &Description);
    // Stops animations and playback and lets go of every file.
    void Clear();

    QLabel *ExtensionLabel() const { return fExtName; }
    QLabel *DescriptionLabel() const { return fNoHandlerDesc; }
    TVlcPlayer *Player() const { return fPlayer.get(); }

signals:
    void StillFailed(const QString &File);

private:
    QWidget *AddPanel(const QString &Name, QWidget *Content);
    QWidget *BuildNoHandlerPanel(const QString &Side);
    TPictureView *View(TPanel Panel) const;
    bool LoadStill(const QString &File);
    void StillDecoded(quint64 Ticket, const TDecodedPicture &Picture);
    bool LoadMovie(TPanel Panel, const QString &File);
    bool Play(const QString &File);

    QStackedLayout *fStack;
    QWidget *fEmpty;
    QWidget *fPanels[5] = {};
    TPictureView *fImage;
    TPictureView *fWebP;
    TPictureView *fGIF;
    QLabel *fExtName = nullptr;
    QLabel *fNoHandlerDesc = nullptr;
    QMovie *fMovie = nullptr;
    TVideoSurface *fSurface;
    std::unique_ptr<TVlcPlayer> fPlayer;
    TPictureLoader fLoader;
    QString fStillFile;
    quint64 fStillTicket = 0;
};
