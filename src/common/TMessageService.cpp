/*
 * Holds the program-wide service behind Instance. Until Install sets another, TDefaultAnswers
 * answers every Ask with its default button.
 */
#include "common/TMessageService.h"

namespace {

class TDefaultAnswers final : public TMessageService
{
public:
    Button Ask(const QString &, Buttons, Button Default, Icon, const QString &) override { return Default; }
};

std::unique_ptr<TMessageService> &Current()
{
    static std::unique_ptr<TMessageService> Service = std::make_unique<TDefaultAnswers>();
    return Service;
}

} // namespace

void TMessageService::Open(const QString &Text, Buttons Choices, Button Default, Icon Kind, const QString &Title,
                           QObject &, const std::function<void(Button)> &Answered)
{
    // Asks synchronously, so Answered runs before Open returns; Receiver is not used here.
    Answered(Ask(Text, Choices, Default, Kind, Title));
}

TMessageService &TMessageService::Instance()
{
    return *Current();
}

void TMessageService::Install(std::unique_ptr<TMessageService> Service)
{
    Current() = Service ? std::move(Service) : std::make_unique<TDefaultAnswers>();
}
