#pragma once

#include <QString>

#include <functional>

// An exception that leaves a Qt slot is undefined behaviour. Every place where
// the user's commands are bound (actions, key buttons, the editor's buttons)
// runs its handler through GuardedCall, which turns an escaped error into the
// program's report instead.
class TGuardedCall
{
public:
    using TReporter = std::function<void(const QString &ErrorText)>;

    // Runs Handler; an exception it throws goes to the reporter.
    static void Run(const std::function<void()> &Handler) noexcept;

    // The reporter for errors that reach a handler's top: by default a warning
    // through the message service. The crash reporter replaces it.
    static void SetReporter(TReporter Reporter);
};
