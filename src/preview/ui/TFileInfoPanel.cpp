/*
 * Builds a form of four read-only, unfocusable boxes into a host panel and fills them. Clear
 * empties all four, ShowTimes sets the three times, and SetSizeText sets the size, which arrives
 * separately.
 */
#include "preview/ui/TFileInfoPanel.h"

#include "preview/TFileTimes.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>

namespace {
constexpr int PanelHeight = 106;
}

TFileInfoPanel::TFileInfoPanel(QWidget *Host)
    : QObject(Host)
    , fHost(Host)
    , fBoxes(new QFormLayout)
{
    fBoxes->setContentsMargins(4, 4, 4, 4);
    fBoxes->setVerticalSpacing(2);
    // The form is appended below whatever a box layout already holds; otherwise it becomes the
    // host's layout.
    if (auto *Existing = qobject_cast<QBoxLayout *>(Host->layout()))
        Existing->addLayout(fBoxes);
    else
        Host->setLayout(fBoxes);
    ledCreated = AddBox(QStringLiteral("ledCreated"), QStringLiteral("Created"));
    ledModified = AddBox(QStringLiteral("ledModified"), QStringLiteral("Modified"));
    ledAccessed = AddBox(QStringLiteral("ledAccessed"), QStringLiteral("Accessed"));
    ledFileSize = AddBox(QStringLiteral("ledFileSize"), QStringLiteral("File Size"));
    // The height is fixed at PanelHeight or at the form's own hint, whichever is larger, so the
    // four rows are never squeezed.
    Host->setFixedHeight(qMax(PanelHeight, Host->sizeHint().height()));
}

QLineEdit *TFileInfoPanel::AddBox(const QString &Name, const QString &Label)
{
    auto *Box = new QLineEdit(fHost);
    Box->setObjectName(Name);
    Box->setReadOnly(true);
    Box->setFocusPolicy(Qt::NoFocus);
    fBoxes->addRow(Label, Box);
    return Box;
}

void TFileInfoPanel::Clear()
{
    for (QLineEdit *Box : {ledCreated, ledModified, ledAccessed, ledFileSize})
        Box->clear();
}

void TFileInfoPanel::ShowTimes(const TFileTimes &Times)
{
    ledCreated->setText(Times.Created);
    ledModified->setText(Times.Modified);
    ledAccessed->setText(Times.Accessed);
}

void TFileInfoPanel::SetSizeText(const QString &Text)
{
    ledFileSize->setText(Text);
}
