#pragma once

#include "app/TMainCommands.h"

#include <bitset>

// Which commands of the main window are enabled. A command is usable once its
// handler is bound; commands on files or profiles wait until start-up has loaded
// them; while a picker or the profile editor is busy only Cancel stays usable.
class TCommandStates
{
public:
    void SetBound(TMainCommands::TCommand Command);
    bool IsBound(TMainCommands::TCommand Command) const;

    void SetStartupFinished(bool Finished);
    bool StartupFinished() const { return fStartupFinished; }

    // Ignored until start-up has finished, so that the first view switch cannot
    // open the commands early.
    void SetBusy(bool Busy);
    bool Busy() const { return fBusy; }

    bool IsEnabled(TMainCommands::TCommand Command) const;
    bool MenusEnabled() const { return !fBusy; }

private:
    std::bitset<TMainCommands::CommandCount> fBound;
    bool fStartupFinished = false;
    bool fBusy = false;
};
