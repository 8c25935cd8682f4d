#pragma once

#include "common/TMessageService.h"

// The message service on screen: a QMessageBox (captioned "Tidymoor" unless told), registered as
// the current modal dialog while it shows.
class TQtMessageService final : public TMessageService
{
public:
    using TMessageService::Ask;
    Button Ask(const QString &Text, Buttons Choices, Button Default, Icon Kind, const QString &Title) override;
};
