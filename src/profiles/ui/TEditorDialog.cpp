/*
 * Builds the shared base of the editor's small modal dialogs. The constructor sets the caption and
 * modality. Run wraps exec() so the app-wide current-modal pointer names this dialog while it
 * shows. The Add helpers create named children parented to the dialog, so the dialog frees them.
 */
#include "profiles/ui/TEditorDialog.h"

#include "common/TAppState.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

TEditorDialog::TEditorDialog(const QString &Title, QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Tidymoor - ") + Title);
    setModal(true);
}

int TEditorDialog::Run()
{
    QPointer<QObject> &Modal = TAppState::Instance().CurrentModalDialog;
    // The previous value is put back after exec, so a dialog opened from another dialog hands the
    // registration back to the one beneath it. QPointer turns null if that dialog is destroyed in
    // the meantime.
    const QPointer<QObject> Previous = Modal;
    Modal = this;
    const int Result = exec();
    Modal = Previous;
    return Result;
}

QPushButton *TEditorDialog::AddButton(const char *Name, const QString &Caption)
{
    auto *Button = new QPushButton(Caption, this);
    Button->setObjectName(QString::fromLatin1(Name));
    Button->setAutoDefault(false);
    return Button;
}

QPushButton *TEditorDialog::AddCancelButton()
{
    QPushButton *Button = AddButton("btnCancel", tr("&Cancel"));
    connect(Button, &QPushButton::clicked, this, &QDialog::reject);
    return Button;
}

QLabel *TEditorDialog::AddLabel(const char *Name, const QString &Text)
{
    auto *Label = new QLabel(Text, this);
    Label->setObjectName(QString::fromLatin1(Name));
    return Label;
}
