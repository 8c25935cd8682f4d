#include "profiles/TIniSave.h"

#include "common/TAppState.h"
#include "common/TContractError.h"
#include "platform/TIniStorage.h"

QString TIniSave::Run(TIniStorage &Ini, const std::function<void(TIniStorage &)> &Stage,
                      const std::function<void()> &Commit)
{
    if (TAppState::Instance().SecondInstance)
        return QString();
    // On failure the copy goes back to how it stood: staged lines left in it
    // would reach the disk at the next idle write, and a profile read again to
    // drop its edits would get them back.
    const TIniStorage Before = Ini;
    try {
        Stage(Ini);
    } catch (const TContractError &Error) {
        Ini = Before;
        return Error.Message();
    }
    const QString Error = Ini.Flush();
    if (!Error.isEmpty()) {
        Ini = Before;
        return Error;
    }
    Commit();
    return QString();
}
