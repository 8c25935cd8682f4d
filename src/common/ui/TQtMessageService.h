#pragma once

#include "common/TMessageService.h"

// The message service on screen: a QMessageBox (captioned "Tidymoor" unless told), registered as
// the current modal dialog while it shows. Open shows it with open(), without a nested loop.
class TQtMessageService final : public TMessageService
{
public:
    using TMessageService::Ask;
    Button Ask(const QString &Text, Buttons Choices, Button Default, Icon Kind, const QString &Title) override;
    void Open(const QString &Text, Buttons Choices, Button Default, Icon Kind, const QString &Title,
              QObject &Receiver, const std::function<void(Button)> &Answered) override;
};
