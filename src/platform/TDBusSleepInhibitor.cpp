/*
 * Asks the session bus screen-saver service to hold off sleep, and later to release that hold.
 * Inhibit sends the call asynchronously and gives Done the returned cookie, or nullopt when no bus
 * is connected or the reply is invalid. UnInhibit sends the cookie back without waiting. Call
 * builds each method call from the class's service, path and interface constants.
 */
#include "platform/TDBusSleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
QDBusMessage Call(const char *Method)
{
    return QDBusMessage::createMethodCall(QLatin1String(TDBusSleepInhibitor::Service),
                                          QLatin1String(TDBusSleepInhibitor::Path),
                                          QLatin1String(TDBusSleepInhibitor::Interface),
                                          QLatin1String(Method));
}
} // namespace

TDBusSleepInhibitor::TDBusSleepInhibitor(const QDBusConnection &Bus, QObject *Parent)
    : QObject(Parent)
    , fBus(Bus)
{
}

void TDBusSleepInhibitor::Inhibit(TCookieHandler Done)
{
    if (!fBus.isConnected()) {
        Done(std::nullopt);
        return;
    }
    QDBusMessage Message = Call("Inhibit");
    // The two arguments are the application name and the reason, in the order the service's
    // Inhibit method takes them.
    Message << QStringLiteral("Tidymoor") << QStringLiteral("Playing media");
    // The watcher is our child: destroying the inhibitor drops the answer unheard.
    auto *Watcher = new QDBusPendingCallWatcher(fBus.asyncCall(Message), this);
    connect(Watcher, &QDBusPendingCallWatcher::finished, this,
            [Done = std::move(Done)](QDBusPendingCallWatcher *Finished) {
                const QDBusPendingReply<quint32> Reply = *Finished;
                Finished->deleteLater();
                // Done runs exactly once per connected request, from the event loop, with nullopt
                // on an error reply.
                Done(Reply.isValid() ? std::optional<quint32>(Reply.value()) : std::nullopt);
            });
}

void TDBusSleepInhibitor::UnInhibit(quint32 Cookie)
{
    if (!fBus.isConnected())
        return;
    QDBusMessage Message = Call("UnInhibit");
    Message << Cookie;
    fBus.send(Message); // nothing to do with the answer
}
