/*
 * Builds the preview area as a stack of ten preview panels on pnlPreview, with the media position
 * slider and the media tool bar below it. The constructor creates every child in its initialiser
 * list. It then fills the video, audio and no-handler panels, adds all panels to the stack, builds
 * the tool bar and lays the three parts out vertically. Afterwards callers switch the visible
 * panel with BringToFront and read it back with Showing. MediaControls hands out the playback
 * controls as one list.
 */
#include "preview/ui/TPreviewPanels.h"

#include "common/ui/TNamedWidget.h"
#include "preview/ui/TVideoSurface.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStackedLayout>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

// fStack is created last, on pnlPreview, so it becomes pnlPreview's layout; pnlPreview must
// already exist, so fStack has to stay after pnlPreview in the member order.
TPreviewPanels::TPreviewPanels(QWidget *Parent)
    : QWidget(Parent)
    , pnlPreview(NamedWidget("pnlPreview"))
    , pnlPreviewImg(NamedPanel("pnlPreviewImg"))
    , pnlPreviewImgWebP(NamedPanel("pnlPreviewImgWebP"))
    , pnlPreviewGIF(NamedPanel("pnlPreviewGIF"))
    , pnlPreviewText(NamedPanel("pnlPreviewText"))
    , pnlPreviewWeb(NamedPanel("pnlPreviewWeb"))
    , pnlPreviewPDF(NamedPanel("pnlPreviewPDF"))
    , pnlPreviewJam(NamedPanel("pnlPreviewJam"))
    , pnlPreviewVLCVideo(NamedPanel("pnlPreviewVLCVideo"))
    , vlcVideoSurface(new TVideoSurface(QStringLiteral("vlcPasLibPlayer")))
    , pnlPreviewVLCAudio(NamedPanel("pnlPreviewVLCAudio"))
    , pnlMusicHeader(NamedWidget("pnlMusicHeader"))
    , ledStatArtist(NamedWidget<QLineEdit>("ledStatArtist"))
    , ledStatAlbum(NamedWidget<QLineEdit>("ledStatAlbum"))
    , ledStatTitle(NamedWidget<QLineEdit>("ledStatTitle"))
    , pnlMusicMode(NamedWidget<QLabel>("pnlMusicMode"))
    , pnlJanusPanel(NamedPanel("pnlJanusPanel"))
    , pnlPreviewNoHandler(NamedPanel("pnlPreviewNoHandler"))
    , pnlPreviewNoHandlerInternal(NamedPanel("pnlPreviewNoHandlerInternal"))
    , lblExtName(NamedWidget<QLabel>("lblExtName"))
    , lblTidymoorLogo(NamedWidget<QLabel>("lblTidymoorLogo", QStringLiteral("Tidymoor")))
    , redNoHandlerDesc(NamedWidget<QTextBrowser>("redNoHandlerDesc"))
    , svgNoHandlerDesc(NamedWidget("svgNoHandlerDesc"))
    , tbVLCScrobber(NamedWidget<QSlider>("tbVLCScrobber", Qt::Horizontal))
    , tbMedia(NamedWidget<QToolBar>("tbMedia"))
    , tbSkipBackward(NamedWidget<QToolButton>("tbSkipBackward"))
    , tbStop(NamedWidget<QToolButton>("tbStop"))
    , tbSkipForward(NamedWidget<QToolButton>("tbSkipForward"))
    , tbPlayPause(NamedWidget<QToolButton>("tbPlayPause"))
    , tbMuteUnmute(NamedWidget<QToolButton>("tbMuteUnmute"))
    , tbVolume(NamedWidget<QSlider>("tbVolume", Qt::Horizontal))
    , fStack(new QStackedLayout(pnlPreview))
{
    setObjectName(QStringLiteral("pnlBottomRight"));
    // The Build steps add straight into each panel's layout(), so every panel must already carry a
    // layout when they run.
    BuildVideo();
    BuildAudio();
    BuildNoHandler();
    // Stack indices follow the order of Panels(), and the first panel added, pnlPreviewImg, is the
    // one that shows until BringToFront is called.
    for (QWidget *Panel : Panels())
        fStack->addWidget(Panel);
    BuildMediaBar();

    auto *Layout = new QVBoxLayout(this);
    // Zero margins let the panels reach the edges of the area.
    Layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives all spare height to the preview, and the slider and tool bar keep
    // their natural height.
    Layout->addWidget(pnlPreview, 1);
    Layout->addWidget(tbVLCScrobber);
    Layout->addWidget(tbMedia);
}

QList<QWidget *> TPreviewPanels::Panels() const
{
    // The order of this list sets the stack order. Widgets nested inside a panel, such as the
    // music header or the inner no-handler panel, are not listed because they move with their
    // panel.
    return {pnlPreviewImg,  pnlPreviewImgWebP, pnlPreviewGIF,      pnlPreviewText,     pnlPreviewWeb,
            pnlPreviewPDF,  pnlPreviewJam,     pnlPreviewVLCVideo, pnlPreviewVLCAudio, pnlPreviewNoHandler};
}

void TPreviewPanels::BringToFront(QWidget *Panel)
{
    // Panel should be one of Panels(); the other panels stay in the stack, hidden.
    fStack->setCurrentWidget(Panel);
}

QWidget *TPreviewPanels::Showing() const
{
    return fStack->currentWidget();
}

QList<QWidget *> TPreviewPanels::MediaControls() const
{
    // The skip buttons and the tool bar itself are not part of this list.
    return {tbStop, tbPlayPause, tbMuteUnmute, tbVolume, tbVLCScrobber};
}

void TPreviewPanels::BuildVideo()
{
    pnlPreviewVLCVideo->layout()->addWidget(vlcVideoSurface);
}

void TPreviewPanels::BuildMusicHeader()
{
    // The form pairs each translated caption with its field, one row each for artist, album and
    // title.
    auto *Fields = new QFormLayout(pnlMusicHeader);
    Fields->addRow(tr("Artist:"), ledStatArtist);
    Fields->addRow(tr("Album:"), ledStatAlbum);
    Fields->addRow(tr("Title:"), ledStatTitle);
    for (QLineEdit *Field : {ledStatArtist, ledStatAlbum, ledStatTitle}) {
        // Read-only with no focus: the fields show tags, and tabbing through the window passes
        // them by.
        Field->setReadOnly(true);
        Field->setFocusPolicy(Qt::NoFocus);
    }
}

void TPreviewPanels::BuildAudio()
{
    BuildMusicHeader();
    QLayout *Layout = pnlPreviewVLCAudio->layout();
    Layout->addWidget(pnlMusicHeader);
    Layout->addWidget(pnlMusicMode);
    Layout->addWidget(pnlJanusPanel);
    // The cast assumes the panel's layout is a QVBoxLayout. Index 2 is pnlJanusPanel, which takes
    // all spare height while the header and mode label keep theirs.
    static_cast<QVBoxLayout *>(Layout)->setStretch(2, 1);
}

void TPreviewPanels::BuildNoHandler()
{
    auto *Inner = static_cast<QVBoxLayout *>(pnlPreviewNoHandlerInternal->layout());
    Inner->setContentsMargins(12, 12, 12, 12);
    Inner->setSpacing(8);
    QFont Logo = lblTidymoorLogo->font();
    // Doubles the current size, for example 9 pt becomes 18 pt.
    Logo.setPointSizeF(Logo.pointSizeF() * 2);
    Logo.setBold(true);
    lblTidymoorLogo->setFont(Logo);
    // File names are shown as they are, never read as markup.
    lblExtName->setTextFormat(Qt::PlainText);
    // Placeholder text shown until an extension name is set.
    lblExtName->setText(QStringLiteral("Loading - please Wait..."));
    // Top to bottom: name, logo, description, picture. The description's stretch of 1 gives it the
    // spare height.
    Inner->addWidget(lblExtName, 0, Qt::AlignHCenter);
    Inner->addWidget(lblTidymoorLogo, 0, Qt::AlignHCenter);
    Inner->addWidget(redNoHandlerDesc, 1);
    // The layout keeps the picture centred however wide the panel grows.
    Inner->addWidget(svgNoHandlerDesc, 0, Qt::AlignHCenter);
    // With link opening off, the browser keeps its content when a link is clicked instead of
    // moving to the target.
    redNoHandlerDesc->setOpenLinks(false);
    pnlPreviewNoHandler->layout()->addWidget(pnlPreviewNoHandlerInternal);
}

void TPreviewPanels::BuildMediaBar()
{
    // Volume runs from 1 to 200 and starts at 100, half way.
    tbVolume->setRange(1, 200);
    tbVolume->setValue(100);
    tbVolume->setMaximumWidth(160);
    tbVolume->setToolTip(tr("Adjust Volume"));
    // Position runs from 1 to 100. Arrow keys move 5, page keys move 10, and ticks sit every 5.
    tbVLCScrobber->setRange(1, 100);
    tbVLCScrobber->setSingleStep(5);
    tbVLCScrobber->setPageStep(10);
    tbVLCScrobber->setTickInterval(5);
    tbSkipBackward->setToolTip(tr("Skip Back"));
    tbStop->setToolTip(tr("Stop"));
    tbSkipForward->setToolTip(tr("Skip Forward"));
    // The buttons show only pictures: a screen reader says what they do instead.
    tbVolume->setAccessibleName(tr("Adjust Volume"));
    tbVLCScrobber->setAccessibleName(tr("Position in the track"));
    tbSkipBackward->setAccessibleName(tr("Skip Back"));
    tbStop->setAccessibleName(tr("Stop"));
    tbSkipForward->setAccessibleName(tr("Skip Forward"));
    tbPlayPause->setAccessibleName(tr("Play / Pause"));
    tbMuteUnmute->setAccessibleName(tr("Mute / Unmute"));
    // The bar stays fixed under the slider.
    tbMedia->setMovable(false);
    // Button order: skip back, stop, skip forward, separator, play/pause, mute, volume.
    tbMedia->addWidget(tbSkipBackward);
    tbMedia->addWidget(tbStop);
    tbMedia->addWidget(tbSkipForward);
    tbMedia->addSeparator();
    tbMedia->addWidget(tbPlayPause);
    tbMedia->addWidget(tbMuteUnmute);
    tbMedia->addWidget(tbVolume);
}
