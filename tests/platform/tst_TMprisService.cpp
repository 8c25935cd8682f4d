/*
 * Tests TMprisService from the outside, the way a desktop client would reach it over the session
 * bus. The tests cover registering and dropping the service name, turning player method calls into
 * MediaKey signals, publishing PlaybackStatus and Metadata through the standard Properties
 * interface, and refusing to register without a connected bus. Each test builds its own service
 * and registers it before any bus query. initTestCase stops the whole run early when no session
 * bus is connected.
 */
#include "platform/TMediaKeyCode.h"
#include "platform/TMprisService.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QtTest>

// Runs on a private session bus (dbus-run-session), never on the user's.
class TestTMprisService : public QObject
{
    Q_OBJECT

private:
    static bool NameOnBus()
    {
        // Asks the bus daemon rather than the service, so it shows what other clients would see.
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(QLatin1String(TMprisService::ServiceName));
    }

    static QVariant PlayerProperty(const char *Name)
    {
        // Goes through org.freedesktop.DBus.Properties Get on the player interface; an invalid
        // reply, such as one from a name that is not registered, gives a null QVariant, so the
        // comparisons fail instead of crashing.
        QDBusInterface Properties(QLatin1String(TMprisService::ServiceName), QLatin1String(TMprisService::ObjectPath),
                                  QStringLiteral("org.freedesktop.DBus.Properties"));
        const QDBusReply<QDBusVariant> Reply =
            Properties.call(QStringLiteral("Get"), QLatin1String(TMprisService::PlayerInterface), QLatin1String(Name));
        return Reply.isValid() ? Reply.value().variant() : QVariant();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run this test under dbus-run-session");
    }

    void registersAndUnregisters()
    {
        TMprisService Service;
        QVERIFY(!NameOnBus());
        QVERIFY(Service.Register());
        QVERIFY(NameOnBus());
        Service.Unregister();
        QVERIFY(!NameOnBus());
        // Registering a second time after Unregister must succeed on the same object.
        QVERIFY(Service.Register());
    }

    void desktopCommandsBecomeMediaKeys()
    {
        TMprisService Service;
        QVERIFY(Service.Register());
        // The spy is created before any call, so no emitted key can be missed.
        QSignalSpy Keys(&Service, &TMprisService::MediaKey);
        QDBusInterface Player(QLatin1String(TMprisService::ServiceName), QLatin1String(TMprisService::ObjectPath),
                              QLatin1String(TMprisService::PlayerInterface));
        // Every method, Pause included, must get a normal reply and not an error, even when it
        // produces no key.
        for (const char *Method : {"PlayPause", "Next", "Previous", "Play", "Pause"})
            QVERIFY(Player.call(QLatin1String(Method)).type() == QDBusMessage::ReplyMessage);
        // Processes events and retries until exactly four signals have been counted or the timeout
        // expires.
        QTRY_COMPARE(Keys.count(), 4);
        const QList<int> Codes{Keys.at(0).at(0).toInt(), Keys.at(1).at(0).toInt(), Keys.at(2).at(0).toInt(),
                               Keys.at(3).at(0).toInt()};
        // Play starts what is stopped; Pause does nothing while not playing.
        QCOMPARE(Codes, (QList<int>{mkcPlayPause, mkcNextTrack, mkcPreviousTrack, mkcPlayPause}));
    }

    void publishesStatusAndMetadata()
    {
        TMprisService Service;
        QVERIFY(Service.Register());
        // Before any setter is called, the status reads Stopped.
        QCOMPARE(PlayerProperty("PlaybackStatus").toString(), QStringLiteral("Stopped"));
        Service.SetPlaybackStatus(QStringLiteral("Playing"));
        // The length is passed as 3000 and read back as 3000000 in mpris:length, which MPRIS gives
        // in microseconds.
        Service.SetMetadata(QStringLiteral("/music/a b.wav"), QStringLiteral("A Tone"), QStringLiteral("Ann"),
                            QStringLiteral("Waves"), 3000);
        QCOMPARE(PlayerProperty("PlaybackStatus").toString(), QStringLiteral("Playing"));
        // Metadata arrives as a D-Bus a{sv} still wrapped in a QDBusArgument, so it has to be
        // unpacked into a QVariantMap by hand.
        const QDBusArgument Raw = PlayerProperty("Metadata").value<QDBusArgument>();
        QVariantMap Metadata;
        Raw >> Metadata;
        QCOMPARE(Metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("A Tone"));
        QCOMPARE(Metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Waves"));
        // The space in the path must come out percent-encoded in the file URL.
        QCOMPARE(Metadata.value(QStringLiteral("xesam:url")).toString(), QStringLiteral("file:///music/a%20b.wav"));
        QCOMPARE(Metadata.value(QStringLiteral("mpris:length")).toLongLong(), 3000000LL);
    }

    void withoutABusNothingRegisters()
    {
        // A QDBusConnection made from a name that was never connected is not connected, so
        // Register must fail and IsRegistered must stay false.
        TMprisService Service(QDBusConnection(QStringLiteral("not connected")));
        QVERIFY(!Service.Register());
        QVERIFY(!Service.IsRegistered());
    }
};

QTEST_GUILESS_MAIN(TestTMprisService)
#include "tst_TMprisService.moc"
