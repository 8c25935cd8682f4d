#pragma once

#include <QString>

// The outcome of work that can fail in an expected way: a file command, a job, a
// save. Success, or a text for the user with the system error number where there
// is one. A broken contract is no result: it throws TContractError.
class TResult
{
public:
    // The error number of a failure that has no system error behind it.
    static constexpr int OtherError = -1;

    TResult() = default; // success

    static TResult Success() { return {}; }
    // SysError is errno where the failure came from the system, else OtherError.
    static TResult Failure(const QString &Text, int SysError = OtherError);

    bool Ok() const { return fError == 0; }
    // 0 on success; the system error number, or OtherError.
    int Error() const { return fError; }
    // What to tell the user; empty on success.
    const QString &ErrorString() const { return fText; }

private:
    int fError = 0;
    QString fText;
};
