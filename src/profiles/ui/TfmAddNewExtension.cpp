/*
 * Collects an extension, a description and an extension type. Save runs TNewExtensionCheck on the
 * input, writes the normalised text back into the fields, and then either reports the refusal or
 * accepts. Input() reads the widgets as they stand, so after acceptance it returns the normalised
 * values.
 */
#include "profiles/ui/TfmAddNewExtension.h"

#include "common/TMessageService.h"
#include "profiles/TExtTypeNames.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmAddNewExtension::TfmAddNewExtension(const TExtensionStore &Catalog, QWidget *Parent)
    : TEditorDialog(tr("Create a New Extension"), Parent)
    , edtExt(new QLineEdit(this))
    , edtDescription(new QLineEdit(this))
    , cboxExtType(new QComboBox(this))
    , btnSave(AddButton("btnSave", tr("&Save")))
    , fCatalog(Catalog)
{
    setObjectName(QStringLiteral("fmAddNewExtension"));
    edtExt->setObjectName(QStringLiteral("edtExt"));
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    // The description field takes at most 200 characters.
    edtDescription->setMaxLength(200);
    cboxExtType->setObjectName(QStringLiteral("cboxExtType"));
    const QStringList Types = TExtTypeNames::All();
    // The item data holds the ordinal, but Input reads currentIndex, which equals it because items
    // are added in ordinal order.
    for (int Ordinal = 0; Ordinal < Types.size(); ++Ordinal)
        cboxExtType->addItem(Types.at(Ordinal), Ordinal);
    // No type starts selected, so Input gives -1 until the user picks one.
    cboxExtType->setCurrentIndex(-1);
    btnSave->setDefault(true);
    connect(btnSave, &QPushButton::clicked, this, &TfmAddNewExtension::btnSaveClick);

    auto *Fields = new QFormLayout;
    Fields->addRow(AddLabel("lblExt", tr("Extension")), edtExt);
    Fields->addRow(AddLabel("lblDesc", tr("Description")), edtDescription);
    Fields->addRow(AddLabel("Label3", tr("Extension Type")), cboxExtType);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(btnSave);
    Buttons->addWidget(AddCancelButton());
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(AddLabel("Label1", tr("Enter the details for a new extension here...")));
    Layout->addLayout(Fields);
    Layout->addLayout(Buttons);
    setFixedSize(440, 190);
}

TNewExtensionInput TfmAddNewExtension::Input() const
{
    return {edtExt->text(), edtDescription->text(), cboxExtType->currentIndex()};
}

void TfmAddNewExtension::btnSaveClick()
{
    TNewExtensionInput Typed = Input();
    const TResult Checked = TNewExtensionCheck::Run(Typed, fCatalog);
    // Normalised text is written back even when the check fails, so the user sees what was judged.
    edtExt->setText(Typed.Extension);
    edtDescription->setText(Typed.Description);
    if (!Checked.Ok()) {
        TMessageService::Instance().Inform(Checked.ErrorString());
        return;
    }
    accept();
}
