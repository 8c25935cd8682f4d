/*
 * Shows the HTML guide from the program's resources in a non-modal window that deletes itself when
 * closed. ShowGuide keeps at most one such window: it remembers it in a QPointer, which becomes
 * null once the window is deleted, and creates a new window only in that case.
 */
#include "tools/ui/TfmQuickStartGuide.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int GuideWidth = 820;
constexpr int GuideHeight = 640;

} // namespace

TfmQuickStartGuide::TfmQuickStartGuide(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("fmQuickStartGuide"));
    setWindowTitle(QStringLiteral("Tidymoor - Quick Start Guide"));
    // Because the window is deleted on close, the next ShowGuide call builds it again and reloads
    // the page.
    setAttribute(Qt::WA_DeleteOnClose);
    fBrowser = new QTextBrowser(this);
    // The guide is our own page; still, nothing outside it is fetched or followed.
    fBrowser->setOpenLinks(false);
    QFile Guide(GuidePath);
    // If the resource cannot be opened, a plain-text notice takes the page's place.
    if (Guide.open(QIODevice::ReadOnly))
        fBrowser->setHtml(QString::fromUtf8(Guide.readAll()));
    else
        fBrowser->setPlainText(QStringLiteral("The Quick Start Guide is missing from this installation."));
    auto *Close = new QPushButton(QStringLiteral("&Close"), this);
    connect(Close, &QPushButton::clicked, this, &QDialog::close);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(fBrowser, 1);
    Layout->addWidget(Close, 0, Qt::AlignRight);
    resize(GuideWidth, GuideHeight);
}

void TfmQuickStartGuide::ShowGuide(QWidget *Parent)
{
    // Parent matters only when the window is created; later calls just bring the existing window
    // to the front.
    static QPointer<TfmQuickStartGuide> Open;
    if (!Open)
        Open = new TfmQuickStartGuide(Parent);
    Open->show();
    Open->raise();
    Open->activateWindow();
}
