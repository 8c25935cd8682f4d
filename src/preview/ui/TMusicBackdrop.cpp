/*
 * Keeps three panels in one stacked layout and shows the one that fits the file's extension,
 * clearing the other two so only one holds a picture. Each panel's Shown and Failed reach this
 * widget. On a failure, the default picture is loaded into the still panel before Failed is passed
 * on.
 */
#include "preview/ui/TMusicBackdrop.h"

#include "common/TFileName.h"
#include "preview/ui/TAnimationPanel.h"
#include "preview/ui/TPicturePanel.h"

#include <QMovie>
#include <QStackedLayout>

const QString TMusicBackdrop::DefaultPicture = QStringLiteral(":/pictures/music-backdrop.svg");

TMusicBackdrop::TMusicBackdrop(QWidget *Parent)
    : QWidget(Parent)
    , fStill(new TPicturePanel(QStringLiteral("imgAudioReg")))
    , fGIF(new TAnimationPanel(QStringLiteral("imgAudioGIF")))
    , fWebP(new TAnimationPanel(QStringLiteral("imgAudioWebP")))
    , fStack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("pnlMusicBackdrop"));
    for (QWidget *View : {static_cast<QWidget *>(fStill), static_cast<QWidget *>(fGIF), static_cast<QWidget *>(fWebP)})
        fStack->addWidget(View);
    connect(fStill, &TPicturePanel::Shown, this, &TMusicBackdrop::Shown);
    connect(fStill, &TPicturePanel::Failed, this, &TMusicBackdrop::Refuse);
    for (TAnimationPanel *Animation : {fGIF, fWebP}) {
        connect(Animation, &TAnimationPanel::Shown, this, &TMusicBackdrop::Shown);
        connect(Animation, &TAnimationPanel::Failed, this, &TMusicBackdrop::Refuse);
    }
}

void TMusicBackdrop::Show(const QString &Path)
{
    const QString Ext = TFileName::Extension(Path);
    // Any extension other than GIF and WEBP, including none, goes to the still panel.
    if (Ext == QLatin1String("GIF"))
        return ShowAnimation(*fGIF, Path);
    if (Ext == QLatin1String("WEBP"))
        return ShowAnimation(*fWebP, Path);
    fGIF->Clear();
    fWebP->Clear();
    fStack->setCurrentWidget(fStill);
    fStill->Load(Path);
}

void TMusicBackdrop::ShowAnimation(TAnimationPanel &Panel, const QString &Path)
{
    fStill->Clear();
    (&Panel == fGIF ? fWebP : fGIF)->Clear();
    fStack->setCurrentWidget(&Panel);
    Panel.Load(Path, fAnimating); // Shown or Refuse follows
}

// By value: Path may be the still view's own, which loading the default replaces.
void TMusicBackdrop::Refuse(QString Path, QString Error)
{
    // The player keeps a backdrop rather than an empty area.
    if (Path != DefaultPicture) {
        // When the default picture itself fails, Path equals DefaultPicture and no reload is
        // tried, so failures cannot repeat in a loop.
        fStack->setCurrentWidget(fStill);
        fStill->Load(DefaultPicture);
    }
    emit Failed(Path, Error);
}

void TMusicBackdrop::SetAnimating(bool Running)
{
    fAnimating = Running;
    for (TAnimationPanel *Panel : {fGIF, fWebP}) {
        QMovie *Movie = Panel->Movie();
        if (!Movie)
            continue;
        // Pausing keeps each movie's current frame. Resuming continues a paused movie or starts
        // one that never ran, and leaves a running one alone.
        if (!Running)
            Movie->setPaused(true);
        else if (Movie->state() == QMovie::Paused)
            Movie->setPaused(false);
        else if (Movie->state() == QMovie::NotRunning)
            Movie->start();
    }
}

QWidget *TMusicBackdrop::Showing() const
{
    return fStack->currentWidget();
}
