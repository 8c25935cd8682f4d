/*
 * Gives the one program-wide TAppState, a function-local static that is created on its first use.
 */
#include "app/TAppState.h"

TAppState &TAppState::Instance()
{
    static TAppState State;
    return State;
}
