#include "preview/ui/TFileInfoPanel.h"

#include "preview/TFileTimes.h"

#include <QFormLayout>
#include <QLineEdit>

TFileInfoPanel::TFileInfoPanel(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("pnlFileInfo"));
    auto *Layout = new QFormLayout(this);
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->setVerticalSpacing(2);
    ledCreated = AddBox(QStringLiteral("ledCreated"), QStringLiteral("Created"));
    ledModified = AddBox(QStringLiteral("ledModified"), QStringLiteral("Modified"));
    ledAccessed = AddBox(QStringLiteral("ledAccessed"), QStringLiteral("Accessed"));
    ledFileSize = AddBox(QStringLiteral("ledFileSize"), QStringLiteral("File Size"));
    setFixedHeight(qMax(106, sizeHint().height()));
}

QLineEdit *TFileInfoPanel::AddBox(const QString &Name, const QString &Label)
{
    auto *Box = new QLineEdit(this);
    Box->setObjectName(Name);
    Box->setReadOnly(true);
    Box->setFocusPolicy(Qt::NoFocus);
    static_cast<QFormLayout *>(layout())->addRow(Label, Box);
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
