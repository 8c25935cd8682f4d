/*
 * One shared TAppState, created on the first call and kept for the whole run.
 */
#include "common/TAppState.h"

TAppState &TAppState::Instance()
{
    static TAppState State;
    return State;
}
