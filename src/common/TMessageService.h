#pragma once

#include "common/TResult.h"

#include <QFlags>
#include <QString>

#include <functional>
#include <memory>

class QObject;

// Every message box and question of the program goes through this one service, so
// that the caption is always the same and tests can script the answers instead of
// blocking on a modal box. The widget implementation lives in app/ui.
class TMessageService
{
public:
    enum Button {
        NoButton = 0x0,
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8,
        YesToAll = 0x10,
        NoToAll = 0x20,
        Abort = 0x40,
        Retry = 0x80,
        Ignore = 0x100,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    enum class Icon { None, Information, Warning, Critical, Question };

    static constexpr const char *Caption = "Tidymoor";

    virtual ~TMessageService() = default;

    // Shows Text with the given buttons and returns the one the user chose
    // (Cancel, or Ok when there is no Cancel, when the box is closed otherwise).
    // A blank Title means the program's own caption.
    virtual Button Ask(const QString &Text, Buttons Choices, Button Default, Icon Kind, const QString &Title) = 0;

    // Shows the same box as Ask but returns at once; Answered gets the chosen button
    // later, on Receiver's thread, unless Receiver is gone by then (the box then
    // closes unanswered). A service without boxes of its own answers at once.
    virtual void Open(const QString &Text, Buttons Choices, Button Default, Icon Kind, const QString &Title,
                      QObject &Receiver, const std::function<void(Button)> &Answered);

    // The answer of a box closed without a button: Cancel, or Default when there is no Cancel.
    static Button Dismissed(Buttons Choices, Button Default) { return Choices.testFlag(Cancel) ? Cancel : Default; }

    Button Ask(const QString &Text, Buttons Choices, Button Default, Icon Kind)
    {
        return Ask(Text, Choices, Default, Kind, QString());
    }

    Button Ask(const QString &Text, Buttons Choices, Button Default)
    {
        return Ask(Text, Choices, Default, Icon::Question);
    }
    void Inform(const QString &Text) { Ask(Text, Ok, Ok, Icon::Information); }
    void Warn(const QString &Text) { Ask(Text, Ok, Ok, Icon::Warning); }
    // Warns with the error text of a failure; says nothing on success.
    void WarnIfFailed(const TResult &Result)
    {
        if (!Result.Ok())
            Warn(Result.ErrorString());
    }

    // The program-wide service. Until one is installed, a silent stand-in answers
    // every question with its default button.
    static TMessageService &Instance();
    static void Install(std::unique_ptr<TMessageService> Service);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TMessageService::Buttons)
