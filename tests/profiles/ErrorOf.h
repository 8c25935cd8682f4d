#pragma once

#include "common/TContractError.h"

#include <QString>

// The message of the contract error that Run raises; empty when it raises none.
template <class Call>
QString ErrorOf(Call &&Run)
{
    try {
        Run();
    } catch (const TContractError &Error) {
        return Error.Message();
    }
    return QString();
}
