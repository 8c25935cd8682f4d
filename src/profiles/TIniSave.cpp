#include "profiles/TIniSave.h"

#include "app/TAppState.h"
#include "platform/TIniStorage.h"
#include "profiles/TContractError.h"

QString TIniSave::Run(TIniStorage &Ini, const std::function<void(TIniStorage &)> &Stage,
                      const std::function<void()> &Commit)
{
    if (TAppState::Instance().SecondInstance)
        return QString();
    try {
        Stage(Ini);
    } catch (const TContractError &Error) {
        // Half-staged lines must not reach the disk at the next idle write.
        Ini.Reload();
        return Error.Message();
    }
    const QString Error = Ini.Flush();
    if (!Error.isEmpty())
        return Error;
    Commit();
    return QString();
}
