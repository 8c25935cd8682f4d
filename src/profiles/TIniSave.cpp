#include "profiles/TIniSave.h"

#include "common/TAppState.h"
#include "common/TContractError.h"
#include "platform/TIniStorage.h"

TResult TIniSave::Run(TIniStorage &Ini, const std::function<TResult(TIniStorage &)> &Stage,
                      const std::function<void()> &Commit)
{
    if (TAppState::Instance().SecondInstance)
        return TResult::Success();
    // On failure the copy goes back to how it stood: staged lines left in it
    // would reach the disk at the next idle write, and a profile read again to
    // drop its edits would get them back.
    const TIniStorage Before = Ini;
    TResult LeftOut;
    try {
        LeftOut = Stage(Ini);
    } catch (const TContractError &Error) {
        Ini = Before;
        return TResult::Failure(Error.Message());
    }
    const TResult Written = Ini.Flush();
    if (!Written.Ok()) {
        Ini = Before;
        return Written;
    }
    Commit();
    return LeftOut;
}

TResult TIniSave::StageOne(TIniStorage &Ini, const std::function<void(TIniStorage &)> &Stage)
{
    const TIniStorage Before = Ini;
    try {
        Stage(Ini);
    } catch (const TContractError &Error) {
        Ini = Before;
        return TResult::Failure(Error.Message() + QStringLiteral(" (left out of this save)"));
    }
    return TResult::Success();
}

TResult TIniSave::Joined(QStringList Errors)
{
    Errors.removeAll(QString());
    return Errors.isEmpty() ? TResult::Success() : TResult::Failure(Errors.join(QLatin1Char('\n')));
}
