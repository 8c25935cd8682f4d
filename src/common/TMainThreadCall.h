#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <type_traits>

// Runs Function on the main thread and returns its result; from a worker the
// worker waits meanwhile. The main thread must not wait for that worker while
// it waits (jobs report their end by signals, so it never does).
template <typename TFunction>
auto MainThreadCall(TFunction Function)
{
    QCoreApplication *App = QCoreApplication::instance();
    if (!App || QThread::currentThread() == App->thread())
        return Function();
    using TReturned = decltype(Function());
    if constexpr (std::is_void_v<TReturned>) {
        QMetaObject::invokeMethod(App, Function, Qt::BlockingQueuedConnection);
    } else {
        TReturned Result{};
        QMetaObject::invokeMethod(App, Function, Qt::BlockingQueuedConnection, &Result);
        return Result;
    }
}
