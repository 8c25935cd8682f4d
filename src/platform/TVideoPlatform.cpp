/*
 * Sets QT_QPA_PLATFORM to xcb only in a Wayland session when the user has not set a platform and
 * an X display is available.
 */
#include "platform/TVideoPlatform.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

void TVideoPlatform::PreferXcbUnderWayland()
{
    const bool Wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    if (Wayland && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
