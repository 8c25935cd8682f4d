#include "preview/ui/TPreviewPanels.h"

#include "common/ui/TNamedWidget.h"

#include <QLabel>
#include <QSlider>
#include <QStackedLayout>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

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
    , pnlPreviewVLCAudio(NamedPanel("pnlPreviewVLCAudio"))
    , pnlMusicHeader(NamedWidget<QLabel>("pnlMusicHeader"))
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
    , tbStop(NamedWidget<QToolButton>("tbStop"))
    , tbPlayPause(NamedWidget<QToolButton>("tbPlayPause"))
    , tbMuteUnmute(NamedWidget<QToolButton>("tbMuteUnmute"))
    , tbVolume(NamedWidget<QSlider>("tbVolume", Qt::Horizontal))
    , fStack(new QStackedLayout(pnlPreview))
{
    setObjectName(QStringLiteral("pnlBottomRight"));
    BuildAudio();
    BuildNoHandler();
    for (QWidget *Panel : Panels())
        fStack->addWidget(Panel);
    BuildMediaBar();

    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(pnlPreview, 1);
    Layout->addWidget(tbVLCScrobber);
    Layout->addWidget(tbMedia);
}

QList<QWidget *> TPreviewPanels::Panels() const
{
    return {pnlPreviewImg,  pnlPreviewImgWebP, pnlPreviewGIF,      pnlPreviewText,     pnlPreviewWeb,
            pnlPreviewPDF,  pnlPreviewJam,     pnlPreviewVLCVideo, pnlPreviewVLCAudio, pnlPreviewNoHandler};
}

void TPreviewPanels::BringToFront(QWidget *Panel)
{
    fStack->setCurrentWidget(Panel);
}

QList<QWidget *> TPreviewPanels::MediaControls() const
{
    return {tbStop, tbPlayPause, tbMuteUnmute, tbVolume, tbVLCScrobber};
}

void TPreviewPanels::BuildAudio()
{
    QLayout *Layout = pnlPreviewVLCAudio->layout();
    Layout->addWidget(pnlMusicHeader);
    Layout->addWidget(pnlMusicMode);
    Layout->addWidget(pnlJanusPanel);
    static_cast<QVBoxLayout *>(Layout)->setStretch(2, 1);
}

void TPreviewPanels::BuildNoHandler()
{
    auto *Inner = static_cast<QVBoxLayout *>(pnlPreviewNoHandlerInternal->layout());
    Inner->setContentsMargins(12, 12, 12, 12);
    Inner->setSpacing(8);
    QFont Logo = lblTidymoorLogo->font();
    Logo.setPointSizeF(Logo.pointSizeF() * 2);
    Logo.setBold(true);
    lblTidymoorLogo->setFont(Logo);
    Inner->addWidget(lblExtName, 0, Qt::AlignHCenter);
    Inner->addWidget(lblTidymoorLogo, 0, Qt::AlignHCenter);
    Inner->addWidget(redNoHandlerDesc, 1);
    // The layout keeps the picture centred however wide the panel grows.
    Inner->addWidget(svgNoHandlerDesc, 0, Qt::AlignHCenter);
    redNoHandlerDesc->setOpenLinks(false);
    pnlPreviewNoHandler->layout()->addWidget(pnlPreviewNoHandlerInternal);
}

void TPreviewPanels::BuildMediaBar()
{
    tbVolume->setRange(0, 100);
    tbVolume->setValue(100);
    tbVolume->setMaximumWidth(120);
    tbStop->setText(tr("Stop"));
    tbPlayPause->setText(tr("Play"));
    tbMuteUnmute->setText(tr("Mute"));
    tbMedia->setMovable(false);
    for (QWidget *Control : {static_cast<QWidget *>(tbStop), static_cast<QWidget *>(tbPlayPause),
                             static_cast<QWidget *>(tbMuteUnmute), static_cast<QWidget *>(tbVolume)})
        tbMedia->addWidget(Control);
}
