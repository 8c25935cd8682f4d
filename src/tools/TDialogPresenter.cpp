/*
 * Keeps the one presenter that Instance returns in a function-local unique_ptr. It starts as
 * TConfirmUnseen, which answers every view with a default TDialogAnswer: confirmed, shown and not
 * ticked. Install replaces it, and a null argument puts that default back.
 */
#include "tools/TDialogPresenter.h"

namespace {

class TConfirmUnseen final : public TDialogPresenter
{
public:
    TDialogAnswer Present(const TDialogView &) override { return {}; }
};

std::unique_ptr<TDialogPresenter> &Current()
{
    static std::unique_ptr<TDialogPresenter> Presenter = std::make_unique<TConfirmUnseen>();
    return Presenter;
}

} // namespace

TDialogPresenter &TDialogPresenter::Instance()
{
    return *Current();
}

void TDialogPresenter::Install(std::unique_ptr<TDialogPresenter> Presenter)
{
    Current() = Presenter ? std::move(Presenter) : std::make_unique<TConfirmUnseen>();
}
