#pragma once

#include "platform/TSleepInhibitor.h"

#include <QDBusConnection>
#include <QObject>

// Keeps the session awake through the freedesktop.org screen-saver service
// (org.freedesktop.ScreenSaver Inhibit/UnInhibit). The calls are asynchronous, so a
// slow or hung service never stalls the window; without a bus or a service the
// requests fail quietly.
class TDBusSleepInhibitor final : public QObject, public TSleepInhibitor
{
    Q_OBJECT

public:
    explicit TDBusSleepInhibitor(const QDBusConnection &Bus = QDBusConnection::sessionBus(),
                                 QObject *Parent = nullptr);

    void Inhibit(TCookieHandler Done) override;
    void UnInhibit(quint32 Cookie) override;

    static constexpr const char *Service = "org.freedesktop.ScreenSaver";
    static constexpr const char *Path = "/org/freedesktop/ScreenSaver";
    static constexpr const char *Interface = "org.freedesktop.ScreenSaver";

private:
    QDBusConnection fBus;
};
