#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Common ground of the profile editor's small dialogs: a fixed caption
// "Tidymoor - <title>", no title-bar buttons but the close box, centred on the
// window that opens them, and registered as the program's current modal dialog
// while they are shown.
class TEditorDialog : public QDialog
{
    Q_OBJECT

public:
    TEditorDialog(const QString &Title, QWidget *Parent);

    // Shows the dialog modally; returns QDialog::Accepted or Rejected.
    int Run();

protected:
    // A named push button; Ok buttons validate in their own handlers.
    QPushButton *AddButton(const char *Name, const QString &Caption);
    QLabel *AddLabel(const char *Name, const QString &Text);
    // A named Cancel button that rejects the dialog (Escape answers it too).
    QPushButton *AddCancelButton();
};
