/*
 * Tests TUpdateCheck against a local HTTPS server on 127.0.0.1. The server answers once with a
 * chosen status line and body, using a certificate and key from the test fixtures. Each case
 * starts a TLocalHttps, points a checker at its address, and waits up to twenty seconds for
 * Finished. It then inspects three things: the Newer flag, the error lines the history log gained
 * since init, and the raw request the server received. Version bodies exercise the comparison, the
 * failure cases expect exactly one ERROR line and no update, and an empty address must log
 * nothing.
 */
#include "fileops/THistoryLog.h"
#include "tools/TUpdateCheck.h"
#include "tools/TVersionInfo.h"

#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QtTest>

namespace {

QString Fixture(const QString &Name)
{
    // The path depends on TIDYMOOR_SOURCE_DIR; if it is unset, the path starts at "/tests/..." and
    // every fixture read fails.
    return qEnvironmentVariable("TIDYMOOR_SOURCE_DIR") + QStringLiteral("/tests/tools/fixtures/") + Name;
}

QByteArray ReadFixture(const QString &Name)
{
    QFile File(Fixture(Name));
    // A missing or unreadable fixture gives an empty array, so the certificate or key built from
    // it is null rather than failing here.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

QSslCertificate LocalCertificate()
{
    return QSslCertificate(ReadFixture(QStringLiteral("local-https.crt")), QSsl::Pem);
}

// Serves one reply over HTTPS on 127.0.0.1 with the test's own certificate.
class TLocalHttps : public QObject
{
public:
    QByteArray Status = "200 OK";
    QByteArray Body;
    // Bytes from every connection accumulate here and are never cleared, so each server is meant
    // to serve a single request.
    QByteArray LastRequest;

    bool Start()
    {
        QSslConfiguration Tls = QSslConfiguration::defaultConfiguration();
        Tls.setLocalCertificate(LocalCertificate());
        Tls.setPrivateKey(QSslKey(ReadFixture(QStringLiteral("local-https.key")), QSsl::Rsa));
        // The server never asks the client for a certificate; only the client verifies the server.
        Tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        fServer.setSslConfiguration(Tls);
        // QSslServer offers a connection only once its TLS handshake has completed. A client that
        // rejects the certificate or sends plain HTTP therefore never reaches Serve, and
        // LastRequest stays empty.
        connect(&fServer, &QTcpServer::pendingConnectionAvailable, this, &TLocalHttps::Serve);
        // Listening without a port picks a free one; Address reads it back through serverPort().
        return fServer.listen(QHostAddress::LocalHost);
    }

    QUrl Address(const QString &Scheme = QStringLiteral("https")) const
    {
        // The Scheme parameter lets the plain-HTTP case aim at the same port and path.
        return QUrl(Scheme + QStringLiteral("://127.0.0.1:%1/downloads/Tidymoor_Version.txt").arg(fServer.serverPort()));
    }

private:
    void Serve()
    {
        while (QTcpSocket *Socket = fServer.nextPendingConnection()) {
            connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket] {
                LastRequest += Socket->readAll();
                // A GET has no body, so the blank line that ends the headers marks the whole
                // request; partial reads just wait for more.
                if (!LastRequest.contains("\r\n\r\n"))
                    return;
                // Content-Length comes from Body and Connection: close is sent, so the client
                // knows where the reply ends before the socket closes.
                Socket->write("HTTP/1.1 " + Status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                              + QByteArray::number(Body.size()) + "\r\nConnection: close\r\n\r\n" + Body);
                Socket->disconnectFromHost();
            });
        }
    }

    QSslServer fServer;
};

struct TOutcome
{
    bool Finished = false;
    bool Newer = false;
};

} // namespace

class tst_TUpdateCheck : public QObject
{
    Q_OBJECT

    TOutcome Check(const QUrl &Address, bool TrustLocal = true)
    {
        // With TrustLocal false the list of extra trusted certificates is empty, so the fixture's
        // local certificate is not accepted.
        TUpdateCheck Checker(Address, TrustLocal ? QList<QSslCertificate>{LocalCertificate()} : QList<QSslCertificate>{});
        TOutcome Outcome;
        connect(&Checker, &TUpdateCheck::Finished, this, [&Outcome](bool Newer) {
            Outcome.Finished = true;
            Outcome.Newer = Newer;
        });
        Checker.CheckForUpdate();
        // QTRY_VERIFY ends its function with a plain return on failure; the lambda keeps that
        // return out of Check, which must return a TOutcome.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(Outcome.Finished, 20000); }();
        QCoreApplication::processEvents(); // the history line is queued to the main thread
        return Outcome;
    }

    // The update-check lines added since the test case began.
    QStringList ErrorLines() const
    {
        // Keeps only update-check lines and drops the first fEarlier, which init counted before
        // the case began.
        return THistoryLog::Instance().Lines().filter(QStringLiteral("Couldn't check for app updates: ")).mid(fEarlier);
    }

    int fEarlier = 0;

private slots:
    void init()
    {
        // ErrorLines already skips fEarlier lines, so it is zeroed first; otherwise the new count
        // would be short by the previous case's offset.
        fEarlier = 0;
        fEarlier = ErrorLines().size();
    }

    void ComparesThePublishedVersion_data()
    {
        QTest::addColumn<QByteArray>("Body");
        QTest::addColumn<bool>("Newer");
        QTest::newRow("newer, with a line break") << QByteArray("9999.0.0.0\r\n") << true;
        // Uses the running build's own version, so this row always compares equal.
        QTest::newRow("the same") << TVersionInfo::ProductVersion().toLatin1() << false;
        QTest::newRow("older") << QByteArray("0.0.0.1") << false;
        QTest::newRow("not a version") << QByteArray("<html>maintenance</html>") << false;
        // 4096 nines must be reported as not newer, and the check at the end of the case requires
        // it to log no error either.
        QTest::newRow("longer than a version file") << QByteArray(4096, '9') << false;
    }

    void ComparesThePublishedVersion()
    {
        QFETCH(QByteArray, Body);
        QFETCH(bool, Newer);
        TLocalHttps Server;
        Server.Body = Body;
        QVERIFY(Server.Start());
        const TOutcome Outcome = Check(Server.Address());
        QCOMPARE(Outcome.Newer, Newer);
        QVERIFY(ErrorLines().isEmpty());
        // Requires the exact User-Agent header line in the raw request; on failure the whole
        // request is printed.
        QVERIFY2(Server.LastRequest.contains("\r\nUser-Agent: " + TUpdateCheck::UserAgent() + "\r\n"),
                 Server.LastRequest.constData());
        QCOMPARE(TUpdateCheck::UserAgent(), QByteArray("Tidymoor/" TIDYMOOR_VERSION " (Linux)"));
    }

    void FailuresLogOneLineAndNoNotice_data()
    {
        QTest::addColumn<QString>("Case");
        QTest::newRow("offline") << "offline";
        QTest::newRow("certificate not trusted") << "untrusted";
        QTest::newRow("plain HTTP refused") << "http";
        QTest::newRow("file not found") << "404";
    }

    void FailuresLogOneLineAndNoNotice()
    {
        QFETCH(QString, Case);
        TLocalHttps Server;
        Server.Body = "9999.0.0.0";
        QVERIFY(Server.Start());
        QUrl Address = Server.Address();
        if (Case == QLatin1String("offline")) {
            // Closed reserves a local port other than the server's, and the checker's address is
            // moved to it.
            QTcpServer Closed; // a port that nobody listens on
            QVERIFY(Closed.listen(QHostAddress::LocalHost));
            Address.setPort(Closed.serverPort());
        } else if (Case == QLatin1String("http")) {
            Address = Server.Address(QStringLiteral("http"));
        } else if (Case == QLatin1String("404")) {
            Server.Status = "404 Not Found";
        }
        // Only the untrusted case leaves the fixture certificate out of the trusted list.
        const TOutcome Outcome = Check(Address, Case != QLatin1String("untrusted"));
        QVERIFY(!Outcome.Newer);
        const QStringList Lines = ErrorLines();
        QCOMPARE(Lines.size(), 1);
        QVERIFY2(Lines.at(0).contains(QStringLiteral("ERROR")), qPrintable(Lines.at(0)));
        // Plain HTTP to a TLS port never completes a handshake, so the server must have recorded
        // nothing.
        if (Case == QLatin1String("http"))
            QVERIFY(Server.LastRequest.isEmpty());
    }

    void NoAddressAsksNothingAndLogsNothing()
    {
        const TOutcome Outcome = Check(QUrl());
        QVERIFY(!Outcome.Newer);
        QVERIFY(ErrorLines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_TUpdateCheck)
#include "tst_TUpdateCheck.moc"
