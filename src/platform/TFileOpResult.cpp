#include "platform/TFileOpResult.h"

#include "platform/TSysError.h"

TFileOpResult TFileOpResult::Failure(int Error, const QString &Context)
{
    TFileOpResult Result;
    Result.Error = Error;
    Result.Text = Context.isEmpty() ? TSysError::Text(Error)
                                    : Context + QStringLiteral(": ") + TSysError::Text(Error);
    return Result;
}
