#pragma once

#include "tools/TDialogPresenter.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;

// The one dialog for every long text: the built-in documents and the notices that
// offer "Don't Show This Again" or ask Ok/Cancel. DialogGenerator decides what it
// shows; the dialog only presents it.
class TfmEULA : public QDialog
{
    Q_OBJECT

public:
    explicit TfmEULA(const TDialogView &View, QWidget *Parent = nullptr);

    bool DontShowAgain() const;
    // False when the built-in document is no RTF; the dialog would show it blank.
    bool DocumentRead() const { return fDocumentRead; }

    QTextBrowser *jvRTF = nullptr;
    QPushButton *btnAccept = nullptr;
    QPushButton *btnDecline = nullptr;
    QCheckBox *cbDontShow = nullptr;
    QLabel *lnkLabel = nullptr;

protected:
    // Escape closes a dialog without a choice with Ok, as its only button does.
    void reject() override;

private:
    void BuildControls();
    void SetButtons(TDialogView::TButtons Buttons);
    void SetText(const TDialogView &View);

    bool fMustChoose = false;
    bool fDocumentRead = true;
};
