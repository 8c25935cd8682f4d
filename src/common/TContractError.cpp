/*
 * Stores the QString message as UTF-8, which Message() decodes back.
 */
#include "common/TContractError.h"

TContractError::TContractError(const QString &Message)
    : std::runtime_error(Message.toStdString())
{
}
