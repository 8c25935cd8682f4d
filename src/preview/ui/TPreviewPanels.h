#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class QStackedLayout;
class QTextBrowser;
class QToolBar;
class QToolButton;

// The right area of the main window (pnlBottomRight): pnlPreview with its ten
// preview panels, one showing at a time, and below it the media position slider
// and the media tool bar.
class TPreviewPanels : public QWidget
{
    Q_OBJECT

public:
    explicit TPreviewPanels(QWidget *Parent = nullptr);

    QList<QWidget *> Panels() const;
    void BringToFront(QWidget *Panel);
    // The controls that only make sense while audio or video shows.
    QList<QWidget *> MediaControls() const;

    QWidget *const pnlPreview;
    QWidget *const pnlPreviewImg;
    QWidget *const pnlPreviewImgWebP;
    QWidget *const pnlPreviewGIF;
    QWidget *const pnlPreviewText;
    QWidget *const pnlPreviewWeb;
    QWidget *const pnlPreviewPDF;
    QWidget *const pnlPreviewJam;
    QWidget *const pnlPreviewVLCVideo;

    QWidget *const pnlPreviewVLCAudio;
    QLabel *const pnlMusicHeader;
    QLabel *const pnlMusicMode;
    QWidget *const pnlJanusPanel;

    QWidget *const pnlPreviewNoHandler;
    QWidget *const pnlPreviewNoHandlerInternal;
    QLabel *const lblExtName;
    QLabel *const lblTidymoorLogo;
    QTextBrowser *const redNoHandlerDesc;
    QWidget *const svgNoHandlerDesc;

    QSlider *const tbVLCScrobber;
    QToolBar *const tbMedia;
    QToolButton *const tbStop;
    QToolButton *const tbPlayPause;
    QToolButton *const tbMuteUnmute;
    QSlider *const tbVolume;

private:
    void BuildAudio();
    void BuildNoHandler();
    void BuildMediaBar();

    QStackedLayout *fStack;
};
