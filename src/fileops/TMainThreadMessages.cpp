#include "fileops/TMainThreadMessages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

template <typename Call>
auto OnMainThread(Call Function)
{
    QCoreApplication *App = QCoreApplication::instance();
    if (!App || QThread::currentThread() == App->thread())
        return Function();
    decltype(Function()) Result{};
    QMetaObject::invokeMethod(App, Function, Qt::BlockingQueuedConnection, &Result);
    return Result;
}

} // namespace

TMessageService::Button TMainThreadMessages::Ask(const QString &Text, TMessageService::Buttons Choices,
                                                 TMessageService::Button Default)
{
    return OnMainThread([&] { return TMessageService::Instance().Ask(Text, Choices, Default); });
}

void TMainThreadMessages::Warn(const QString &Text)
{
    OnMainThread([&] {
        TMessageService::Instance().Warn(Text);
        return true;
    });
}
