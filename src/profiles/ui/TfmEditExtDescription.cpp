/*
 * Edits an extension description in a plain-text editor that cuts the text to MaxLength while
 * fLimited is set. ShowAsReport turns the same dialog into a read-only list of lines with no limit
 * and only Ok enabled. In edit mode Cancel is the default button.
 */
#include "profiles/ui/TfmEditExtDescription.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmEditExtDescription::TfmEditExtDescription(QWidget *Parent)
    : TEditorDialog(tr("Edit Extension Description"), Parent)
    , memExtDesc(new QPlainTextEdit(this))
    , btnOk(AddButton("btnOk", tr("&Ok")))
    , btnCancel(AddCancelButton())
    , cbDontShow(new QCheckBox(tr("Don't Show This Again"), this))
{
    setObjectName(QStringLiteral("fmEditExtDescription"));
    memExtDesc->setObjectName(QStringLiteral("memExtDesc"));
    QFont Font = memExtDesc->font();
    Font.setPixelSize(16);
    memExtDesc->setFont(Font);
    // No wrapping and permanent scroll bars keep long lines on one row.
    memExtDesc->setLineWrapMode(QPlainTextEdit::NoWrap);
    memExtDesc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memExtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every change, typed or pasted, passes through KeepWithinLimit.
    connect(memExtDesc, &QPlainTextEdit::textChanged, this, &TfmEditExtDescription::KeepWithinLimit);
    cbDontShow->setObjectName(QStringLiteral("cbDontShow"));
    // The check box sits in the button row but stays hidden.
    cbDontShow->setVisible(false);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel->setDefault(true);

    auto *Buttons = new QHBoxLayout;
    Buttons->addWidget(cbDontShow);
    Buttons->addStretch();
    Buttons->addWidget(btnOk);
    Buttons->addWidget(btnCancel);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(memExtDesc, 1);
    Layout->addLayout(Buttons);
    setFixedSize(560, 300);
}

void TfmEditExtDescription::SetDescription(const QString &Text)
{
    memExtDesc->setPlainText(Text);
}

QString TfmEditExtDescription::Description() const
{
    return memExtDesc->toPlainText();
}

void TfmEditExtDescription::ShowAsReport(const QStringList &Lines)
{
    // The limit is lifted before setPlainText, so the textChanged it emits cannot cut the report.
    fLimited = false;
    setWindowTitle(QStringLiteral("Tidymoor - Errors Found"));
    memExtDesc->setPlainText(Lines.join(QLatin1Char('\n')));
    memExtDesc->setReadOnly(true);
    btnCancel->setEnabled(false);
    // Ok becomes the default because Cancel is disabled in report mode.
    btnCancel->setDefault(false);
    btnOk->setDefault(true);
}

void TfmEditExtDescription::KeepWithinLimit()
{
    const QString Text = memExtDesc->toPlainText();
    // Cutting the text emits textChanged again, but the text is then within the limit, so the
    // second call returns at once.
    if (!fLimited || Text.size() <= MaxLength)
        return;
    // Pasting 250 characters keeps the first 200, and the cursor goes to the end.
    memExtDesc->setPlainText(Text.left(MaxLength));
    memExtDesc->moveCursor(QTextCursor::End);
}
