#pragma once

#include "tools/TDialogPresenter.h"

// The document dialog on screen: a TfmEULA shown modally over the active window.
class TQtDialogPresenter final : public TDialogPresenter
{
public:
    TDialogAnswer Present(const TDialogView &View) override;
};
