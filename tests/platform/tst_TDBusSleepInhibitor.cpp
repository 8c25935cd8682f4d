/*
 * Runs TDBusSleepInhibitor against a private dbus-daemon, with TFakeScreenSaver registered under
 * the inhibitor's own Path and Service names. initTestCase writes a bus configuration, starts the
 * daemon and reads the address it prints. Each test then opens its own named connections to that
 * address, and cleanupTestCase kills the daemon. The tests check three things: an Inhibit request
 * reaches the service and its cookie comes back through the callback; UnInhibit passes the cookie
 * on; and with no service or no bus the callback still runs, with no cookie.
 */
#include "platform/TDBusSleepInhibitor.h"

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Stands in for the desktop's screen-saver service on a private bus.
class TFakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Each Inhibit call appends 'Application|Reason', so one list comparison checks both
    // arguments.
    QStringList Requests;
    QList<uint> Released;

public slots:
    uint Inhibit(const QString &Application, const QString &Reason)
    {
        Requests.append(Application + QLatin1Char('|') + Reason);
        // Cookies count up from 41: the first request gets 40 + 1, the value the test expects
        // back.
        return 40 + uint(Requests.size());
    }
    void UnInhibit(uint Cookie) { Released.append(Cookie); }
};

class TestDBusSleepInhibitor : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fDir;
    QProcess fDaemon;
    QString fAddress;

    // Answered separates an answer without a cookie from no answer at all within the wait.
    struct TAnswer
    {
        bool Answered = false;
        std::optional<quint32> Cookie;
    };

    // Calls Inhibit and waits for the answer.
    static TAnswer Ask(TDBusSleepInhibitor &Inhibitor)
    {
        TAnswer Answer;
        Inhibitor.Inhibit([&Answer](std::optional<quint32> Cookie) {
            Answer.Answered = true;
            Answer.Cookie = Cookie;
        });
        // qWaitFor keeps the event loop running, which the asynchronous reply needs to reach the
        // callback. After 5000 ms the unanswered result is returned and the caller's QVERIFY
        // fails.
        if (!QTest::qWaitFor([&Answer] { return Answer.Answered; }, 5000))
            qWarning("no answer from the bus");
        return Answer;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed");
        // A bare bus: no service activation, so nothing answers but our fake.
        const QString Config = fDir.filePath(QStringLiteral("bus.conf"));
        QFile File(Config);
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write("<busconfig><type>session</type><listen>unix:dir=" + fDir.path().toUtf8()
                   + "</listen><policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                     "<allow own=\"*\"/></policy></busconfig>\n");
        File.close();
        fDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                       QStringLiteral("--config-file=") + Config});
        // With --print-address the daemon writes its address as the first stdout line, which is
        // read as the address to connect to.
        QVERIFY(fDaemon.waitForReadyRead(5000));
        fAddress = QString::fromUtf8(fDaemon.readLine().trimmed());
        QVERIFY(!fAddress.isEmpty());
    }

    void cleanupTestCase()
    {
        fDaemon.kill();
        fDaemon.waitForFinished();
    }

    void inhibitAndUnInhibitReachTheService()
    {
        QDBusConnection ServiceBus = QDBusConnection::connectToBus(fAddress, QStringLiteral("service"));
        TFakeScreenSaver Fake;
        QVERIFY(ServiceBus.registerObject(QLatin1String(TDBusSleepInhibitor::Path), &Fake,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(ServiceBus.registerService(QLatin1String(TDBusSleepInhibitor::Service)));

        // A second connection name gives a separate connection; reusing "service" would hand back
        // the service's own connection.
        TDBusSleepInhibitor Inhibitor(QDBusConnection::connectToBus(fAddress, QStringLiteral("client")));
        const TAnswer Granted = Ask(Inhibitor);
        QVERIFY(Granted.Answered);
        QCOMPARE(Granted.Cookie, std::optional<quint32>(41));
        QCOMPARE(Fake.Requests, QStringList({QStringLiteral("Tidymoor|Playing media")}));
        Inhibitor.UnInhibit(41);
        // UnInhibit has no answer to wait for, so QTRY_COMPARE polls until the release reaches the
        // fake.
        QTRY_COMPARE(Fake.Released, QList<uint>({41}));

        ServiceBus.unregisterService(QLatin1String(TDBusSleepInhibitor::Service));
        // Unregistering leaves the shared daemon without a service for the next test.
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    }

    void withoutServiceOrBusTheRequestFailsQuietly()
    {
        TDBusSleepInhibitor NoService(QDBusConnection::connectToBus(fAddress, QStringLiteral("lonely")));
        const TAnswer Refused = Ask(NoService);
        QVERIFY(Refused.Answered);
        QVERIFY(!Refused.Cookie);

        // No daemon listens on this socket path in the temporary folder, so the connection fails
        // at once.
        const QDBusConnection Dead = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=") + fDir.filePath(QStringLiteral("no-bus")), QStringLiteral("dead"));
        QVERIFY(!Dead.isConnected());
        TDBusSleepInhibitor NoBus(Dead);
        bool AnsweredAtOnce = false;
        NoBus.Inhibit([&AnsweredAtOnce](std::optional<quint32> Cookie) { AnsweredAtOnce = !Cookie; });
        // With no bus the callback must already have run when Inhibit returns, without any event
        // loop turn.
        QVERIFY(AnsweredAtOnce);
        NoBus.UnInhibit(1); // must not throw or block
    }
};

QTEST_GUILESS_MAIN(TestDBusSleepInhibitor)
#include "tst_TDBusSleepInhibitor.moc"
