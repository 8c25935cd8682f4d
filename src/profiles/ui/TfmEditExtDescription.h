#pragma once

#include "profiles/ui/TEditorDialog.h"

class QCheckBox;
class QPlainTextEdit;

// Edits an extension's description; the editor also shows the problems that
// stop a save in it, read-only.
class TfmEditExtDescription : public TEditorDialog
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 200;

    explicit TfmEditExtDescription(QWidget *Parent = nullptr);

    void SetDescription(const QString &Text);
    QString Description() const;
    // Turns the dialog into the report "Errors Found": read-only, no length
    // limit, only Ok.
    void ShowAsReport(const QStringList &Lines);

    QPlainTextEdit *const memExtDesc;
    QPushButton *const btnOk;
    QPushButton *const btnCancel;
    QCheckBox *const cbDontShow;

private:
    void KeepWithinLimit();

    bool fLimited = true;
};
