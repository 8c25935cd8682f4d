/*
 * Each call runs the program's message service through MainThreadCall, and the lambdas capture the
 * arguments by reference.
 */
#include "fileops/TMainThreadMessages.h"

#include "common/TMainThreadCall.h"

TMessageService::Button TMainThreadMessages::Ask(const QString &Text, TMessageService::Buttons Choices,
                                                 TMessageService::Button Default)
{
    return MainThreadCall([&] { return TMessageService::Instance().Ask(Text, Choices, Default); });
}

void TMainThreadMessages::Inform(const QString &Text)
{
    MainThreadCall([&] { TMessageService::Instance().Inform(Text); });
}

void TMainThreadMessages::Warn(const QString &Text)
{
    MainThreadCall([&] { TMessageService::Instance().Warn(Text); });
}
