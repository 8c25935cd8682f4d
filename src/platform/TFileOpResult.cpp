/*
 * Builds a failed result from an errno code, with Context and a colon before the system's text.
 */
#include "platform/TFileOpResult.h"

#include "platform/TSysError.h"

TFileOpResult TFileOpResult::FromErrno(int Errno, const QString &Context)
{
    const QString Text = TSysError::Text(Errno);
    return TResult::Failure(Context.isEmpty() ? Text : Context + QStringLiteral(": ") + Text, Errno);
}
