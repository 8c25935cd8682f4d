#pragma once

#include "fileops/TJobAsker.h"

// Asks a job's questions as message boxes opened without a nested loop (the
// message service's Open); a box still open when its job goes away closes.
class TMessageBoxAsker final : public TJobAsker
{
public:
    void Ask(TFileJob &Job, const TJobQuestion &Question) override;
};
