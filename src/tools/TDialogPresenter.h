#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// What the document dialog shows for one call of DialogGenerator.
struct TDialogView
{
    enum class TButtons {
        Ok,            // one button "&Ok"
        OkCancel,      // a notice the user must confirm
        AcceptDecline, // a document the user must accept
    };

    QString Caption;
    QByteArray DocumentRtf; // a built-in document, or empty for a notice
    QString Text;           // a notice's plain text
    QString Header;         // put above the text; may be empty
    TButtons Buttons = TButtons::Ok;
    bool ShowLink = false;
    bool ShowDontShow = false;
};

struct TDialogAnswer
{
    bool Confirmed = true; // Ok or Accept closed the dialog
    bool DontShowAgain = false;
    bool Shown = true; // false when the document could not be read and nothing was shown
};

// Shows the document dialog. The program installs the one on screen; tests install
// a scripted stand-in. Until one is installed, every dialog is confirmed unseen.
class TDialogPresenter
{
public:
    virtual ~TDialogPresenter() = default;
    virtual TDialogAnswer Present(const TDialogView &View) = 0;

    static TDialogPresenter &Instance();
    static void Install(std::unique_ptr<TDialogPresenter> Presenter);
};
