/*
 * Offers a fixed "Create a new profile" entry followed by the profiles added with AddProfile. Each
 * entry carries its profile number as item data, and ChosenProfNum reads the data of the current
 * item.
 */
#include "profiles/ui/TfmProfileSelector.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfmProfileSelector::TfmProfileSelector(QWidget *Parent)
    : TEditorDialog(tr("Pick a Profile To Edit (or click Ok to Add a New One)"), Parent)
    , cboxProfilePicker(new QComboBox(this))
{
    setObjectName(QStringLiteral("fmProfileSelector"));
    cboxProfilePicker->setObjectName(QStringLiteral("cboxProfilePicker"));
    QFont Bold = cboxProfilePicker->font();
    Bold.setBold(true);
    Bold.setPixelSize(13);
    cboxProfilePicker->setFont(Bold);
    cboxProfilePicker->setMaxVisibleItems(10);
    // The first entry carries -1 and is preselected, so Ok without a choice means a new profile.
    cboxProfilePicker->addItem(tr("Create a new profile"), -1);
    cboxProfilePicker->setCurrentIndex(0);

    QPushButton *Ok = AddButton("btnOk", tr("&Ok"));
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(Ok);
    Buttons->addWidget(AddCancelButton());
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(20, 20, 20, 12);
    Layout->addWidget(cboxProfilePicker);
    Layout->addLayout(Buttons);
    setFixedSize(520, 120);
}

void TfmProfileSelector::AddProfile(const QString &Name, int ProfNum)
{
    // The number is stored as item data, so entries keep their numbers whatever their position.
    cboxProfilePicker->addItem(Name, ProfNum);
}

int TfmProfileSelector::ChosenProfNum() const
{
    // The result is the number stored with the entry, not its index in the list.
    return cboxProfilePicker->currentData().toInt();
}
