/*
 * Decides whether a main-window command is enabled. The bound handlers are kept in a bitset
 * indexed by the command's number, and each command's group from the command table is combined
 * with the start-up and busy flags.
 */
#include "app/TCommandStates.h"

using namespace TMainCommands;

void TCommandStates::SetBound(TCommand Command)
{
    fBound.set(static_cast<size_t>(Command));
}

bool TCommandStates::IsBound(TCommand Command) const
{
    // A check or radio item carries a preference of its own, so it is usable unbound.
    return fBound.test(static_cast<size_t>(Command)) || Info(Command).Check != TCheck::None;
}

void TCommandStates::SetStartupFinished(bool Finished)
{
    fStartupFinished = Finished;
    // Turning start-up back off also clears busy, because SetBusy is ignored until start-up
    // finishes again and could not clear it otherwise.
    if (!Finished)
        fBusy = false;
}

void TCommandStates::SetBusy(bool Busy)
{
    if (fStartupFinished)
        fBusy = Busy;
}

bool TCommandStates::IsEnabled(TCommand Command) const
{
    if (!IsBound(Command))
        return false;
    switch (Info(Command).Group) {
    case TGroup::Cancel: return true;
    case TGroup::AnyTime: return !fBusy;
    case TGroup::AfterStartup: return fStartupFinished && !fBusy;
    }
    // Reached only for a group value outside the three handled cases.
    return false;
}
