/*
 * Builds the non-blocking progress window and drives its two bars, either directly through
 * SetOverall, StepOverall and StartFile or from a TFileJob through Follow. A job's news is only
 * stored as it arrives; a single-shot 40 ms timer then shows the latest stored values, so bursts
 * of news repaint at most once per interval. The Cancel button, Escape and a close from the window
 * manager all go through btnCancelClick. That method does nothing while the button is disabled and
 * otherwise emits CancelClicked, which Follow wires to the job's Cancel.
 */
#include "fileops/ui/TfmProgress.h"

#include "fileops/TFileJob.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the widget its object name and returns the same pointer, so each control can be created,
// named and stored in one expression.
template <typename Widget>
Widget *Named(Widget *Created, const char *Name)
{
    Created->setObjectName(QString::fromLatin1(Name));
    return Created;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves a title bar without system buttons, and the
// window stays above the main window while it runs modeless.
TfmProgress::TfmProgress(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmProgress"));
    setWindowTitle(QStringLiteral("Tidymoor - File Transport"));
    setModal(false);
    pbSingleLabel = Named(new QLabel(tr("Single File")), "pbSingleLabel");
    pbSingle = Named(new QProgressBar, "pbSingle");
    pbOverallLabel = Named(new QLabel(tr("Overall Progress")), "pbOverallLabel");
    pbOverall = Named(new QProgressBar, "pbOverall");
    btnCancel = Named(new QPushButton(tr("&Cancel")), "btnCancel");
    // Copies the button's own font so that only the weight changes.
    QFont Bold = btnCancel->font();
    Bold.setBold(true);
    btnCancel->setFont(Bold);
    // Long names must not widen the window beyond the screen.
    pbSingleLabel->setMinimumWidth(360);
    pbSingleLabel->setMaximumWidth(600);
    connect(btnCancel, &QPushButton::clicked, this, &TfmProgress::btnCancelClick);
    // Single-shot and restarted only when idle, so news is drawn 40 ms after the first unshown
    // item, however many arrive meanwhile.
    fNewsTimer.setSingleShot(true);
    fNewsTimer.setInterval(40);
    connect(&fNewsTimer, &QTimer::timeout, this, &TfmProgress::ShowNews);

    auto *Bottom = Named(new QWidget, "pnlProgressBottom");
    auto *BottomLayout = new QHBoxLayout(Bottom);
    BottomLayout->setContentsMargins(0, 0, 0, 0);
    BottomLayout->addStretch(1);
    BottomLayout->addWidget(btnCancel);
    BottomLayout->addStretch(1);
    auto *Layout = new QVBoxLayout(this);
    for (QWidget *Control : {static_cast<QWidget *>(pbSingleLabel), static_cast<QWidget *>(pbSingle),
                             static_cast<QWidget *>(pbOverallLabel), static_cast<QWidget *>(pbOverall), Bottom})
        Layout->addWidget(Control);
    // The window takes its layout's size and cannot be resized; the label's width limits keep that
    // size bounded.
    Layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmProgress::SetOverall(int Maximum)
{
    // A negative maximum becomes 0; a 0..0 range makes QProgressBar show a busy indicator instead
    // of a percentage.
    pbOverall->setRange(0, std::max(Maximum, 0));
    pbOverall->setValue(0);
}

void TfmProgress::StepOverall()
{
    // Stops at the maximum: with range 0..3 and value 3, another step leaves it at 3.
    pbOverall->setValue(std::min(pbOverall->value() + 1, pbOverall->maximum()));
}

void TfmProgress::StartFile(const QString &Name)
{
    // Elides in the middle to the label's 600-pixel limit so both the folder start and the file
    // name stay visible; the full name goes to the tooltip, which ShowNews also reads as the
    // current file.
    pbSingleLabel->setText(fontMetrics().elidedText(Name, Qt::ElideMiddle, pbSingleLabel->maximumWidth()));
    pbSingleLabel->setToolTip(Name);
    pbSingle->setRange(0, 100);
    pbSingle->setValue(0);
}

// Each NewsChanged overwrites the stored news, so unshown older news is dropped and only the
// latest is drawn; the lambda's context is this window, so the connection ends when the window is
// destroyed.
void TfmProgress::Follow(TFileJob &Job, int Files)
{
    SetOverall(Files);
    fNewsDone = 0;
    connect(&Job, &TFileJob::NewsChanged, this, [this](const TFileNews &News) {
        fNewsFile = News.File;
        fNewsPercent = News.Percent;
        fNewsDone = News.Done;
        ShowLater();
    });
    connect(this, &TfmProgress::CancelClicked, &Job, &TFileJob::Cancel);
}

void TfmProgress::ShowLater()
{
    if (!fNewsTimer.isActive())
        fNewsTimer.start();
}

void TfmProgress::ShowNews()
{
    // Restarts the single bar only when the file changes, compared against the full name kept in
    // the tooltip; empty news keeps the current file.
    if (!fNewsFile.isEmpty() && pbSingleLabel->toolTip() != fNewsFile)
        StartFile(fNewsFile);
    pbSingle->setValue(fNewsPercent);
    // Done is clamped to the range Follow set: with five files, a Done of 7 shows 5.
    pbOverall->setValue(std::min(fNewsDone, pbOverall->maximum()));
}

void TfmProgress::SetCancelable(bool Cancelable)
{
    btnCancel->setEnabled(Cancelable);
}

void TfmProgress::btnCancelClick()
{
    // Escape and close reach here directly, bypassing the disabled button, so this check is what
    // keeps a wait box from being canceled.
    if (!btnCancel->isEnabled())
        return;
    // The button stays enabled, so another click emits CancelClicked again.
    btnCancel->setText(tr("Canceling..."));
    emit CancelClicked();
}

void TfmProgress::keyPressEvent(QKeyEvent *Event)
{
    // Escape cancels the batch like the button; it never just hides the window.
    if (Event->key() == Qt::Key_Escape) {
        btnCancelClick();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TfmProgress::closeEvent(QCloseEvent *Event)
{
    // No system buttons; a close from the window manager asks to cancel instead.
    btnCancelClick();
    // Ignoring the event keeps the window open; it goes away only when its owner closes or
    // destroys it.
    Event->ignore();
}
