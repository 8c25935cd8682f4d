/*
 * Runs handlers so that no exception escapes. Run catches it and passes its text to Report, which
 * calls the replaceable reporter held in a function-local static.
 */
#include "common/TGuardedCall.h"

#include "common/TMessageService.h"

#include <exception>

namespace {

TGuardedCall::TReporter &Reporter()
{
    static TGuardedCall::TReporter Current = [](const QString &ErrorText) {
        TMessageService::Instance().Warn(ErrorText);
    };
    return Current;
}

void Report(const QString &ErrorText) noexcept
{
    try {
        Reporter()(ErrorText);
    } catch (...) {
        // A report that fails itself must not take the program down with it.
        qWarning("Unhandled error: %s", qPrintable(ErrorText));
    }
}

} // namespace

void TGuardedCall::Run(const std::function<void()> &Handler) noexcept
{
    try {
        Handler();
    } catch (const std::exception &Error) {
        Report(QString::fromUtf8(Error.what()));
    } catch (...) {
        // A thrown value that is not a std::exception has no text, so a fixed one is used.
        Report(QStringLiteral("Unknown error"));
    }
}

void TGuardedCall::SetReporter(TReporter NewReporter)
{
    Reporter() = std::move(NewReporter);
}
