/*
 * Publishes the program on D-Bus under the MPRIS2 names. The constructor hangs the root and player
 * adaptors on this object. Register exports the object at ObjectPath and takes a bus name, and
 * Unregister gives both up. The setters keep the state that PlaybackStatus and Metadata return and
 * announce each change with a PropertiesChanged signal, which goes out only while registered; the
 * destructor unregisters.
 */
#include "platform/TMprisService.h"

#include "platform/TMprisPlayerAdaptor.h"
#include "platform/TMprisRootAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QUrl>

TMprisService::TMprisService(const QDBusConnection &Bus, QObject *Parent)
    : QObject(Parent)
    , fBus(Bus)
{
    // The adaptors are children of this object, and registerObject with ExportAdaptors publishes
    // them, so they must exist before Register.
    new TMprisRootAdaptor(this);
    new TMprisPlayerAdaptor(this);
}

TMprisService::~TMprisService()
{
    Unregister();
}

bool TMprisService::Register()
{
    // fRegisteredName is the only mark of registration, so a second call returns at once.
    if (IsRegistered())
        return true;
    if (!fBus.isConnected() || !fBus.registerObject(QLatin1String(ObjectPath), this, QDBusConnection::ExportAdaptors))
        return false;
    // A second copy of the program takes the per-instance name the protocol provides.
    const QString Base = QLatin1String(ServiceName);
    // The plain name is tried first; when another process owns it, a pid of 4242 gives the same
    // name followed by ".instance4242".
    for (const QString &Name :
         {Base, Base + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid())}) {
        if (fBus.registerService(Name)) {
            fRegisteredName = Name;
            return true;
        }
    }
    // No name could be had, so the exported object is withdrawn and a failed Register leaves
    // nothing on the bus.
    fBus.unregisterObject(QLatin1String(ObjectPath));
    return false;
}

void TMprisService::Unregister()
{
    if (!IsRegistered())
        return;
    fBus.unregisterService(fRegisteredName);
    fBus.unregisterObject(QLatin1String(ObjectPath));
    // Clearing the name makes IsRegistered false, so later changes are kept but no longer sent.
    fRegisteredName.clear();
}

void TMprisService::SetPlaybackStatus(const QString &Status)
{
    // An unchanged status sends nothing, so repeated calls with "Playing" give a single signal.
    if (Status == fPlaybackStatus)
        return;
    fPlaybackStatus = Status;
    AnnounceChange(QStringLiteral("PlaybackStatus"), Status);
}

void TMprisService::SetMetadata(const QString &Path, const QString &Title, const QString &Artist,
                                const QString &Album, qint64 LengthMs)
{
    QVariantMap Data;
    // An empty Path publishes an empty metadata map.
    if (!Path.isEmpty()) {
        // Every new track gets a new id, so the desktop's widget notices the change.
        Data.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tidymoor/track/%1").arg(++fTrackNumber))));
        // The local path goes out as an encoded file URL, so spaces and similar characters are
        // percent-escaped.
        Data.insert(QStringLiteral("xesam:url"), QString::fromLatin1(QUrl::fromLocalFile(Path).toEncoded()));
        Data.insert(QStringLiteral("xesam:title"), Title);
        if (!Artist.isEmpty())
            Data.insert(QStringLiteral("xesam:artist"), QStringList{Artist});
        if (!Album.isEmpty())
            Data.insert(QStringLiteral("xesam:album"), Album);
        // MPRIS lengths are in microseconds: 180000 ms becomes 180000000.
        if (LengthMs > 0)
            Data.insert(QStringLiteral("mpris:length"), LengthMs * 1000);
    }
    fMetadata = Data;
    AnnounceChange(QStringLiteral("Metadata"), Data);
}

void TMprisService::AnnounceChange(const QString &Property, const QVariant &Value)
{
    // Before Register or after Unregister the value is only stored.
    if (!IsRegistered())
        return;
    QDBusMessage Signal = QDBusMessage::createSignal(QLatin1String(ObjectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed properties and the invalidated list, which
    // stays empty because the new value travels with the signal.
    Signal << QLatin1String(PlayerInterface) << QVariantMap{{Property, Value}} << QStringList{};
    fBus.send(Signal);
}
