#include "common/TResult.h"

TResult TResult::Failure(const QString &Text, int SysError)
{
    TResult Result;
    // A failure must stay a failure even when its caller had no error number.
    Result.fError = SysError == 0 ? OtherError : SysError;
    Result.fText = Text;
    return Result;
}
