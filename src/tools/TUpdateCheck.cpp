/*
 * Runs one HTTPS GET for the published version text and reports through Finished whether that
 * version is newer than the program's own. CheckForUpdate checks the address and builds the
 * request. ReplyProgress aborts bodies over BodyCap, ReplyFinished turns the reply into the
 * comparison, and Fail logs errors. fReply is the shared state: it is set while a request runs,
 * cleared when it finishes and aborted by the destructor.
 */
#include "tools/TUpdateCheck.h"

#include "fileops/THistoryLog.h"
#include "tools/SecondVerIsNewer.h"
#include "common/TTrace.h"
#include "tools/TVersionInfo.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

QUrl TUpdateCheck::BuiltInAddress()
{
    return QUrl(QStringLiteral(TIDYMOOR_UPDATE_URL));
}

QByteArray TUpdateCheck::UserAgent()
{
    return QByteArrayLiteral("Tidymoor/") + QByteArrayLiteral(TIDYMOOR_VERSION) + QByteArrayLiteral(" (Linux)");
}

TUpdateCheck::TUpdateCheck(QUrl Address, QList<QSslCertificate> ExtraTrust, QObject *Parent)
    : QObject(Parent)
    , fAddress(std::move(Address))
    , fExtraTrust(std::move(ExtraTrust))
{
}

TUpdateCheck::~TUpdateCheck()
{
    if (fReply)
        fReply->abort();
}

void TUpdateCheck::CheckForUpdate()
{
    TRACK_ROUTINE("CheckForUpdate");
    if (Running())
        return;
    if (fAddress.isEmpty()) {
        // Queued, so Finished arrives after the caller returns, as it does for a real request; an
        // empty address yields false without logging.
        QMetaObject::invokeMethod(this, [this] { emit Finished(false); }, Qt::QueuedConnection);
        return;
    }
    if (fAddress.scheme() != QLatin1String("https") || !fAddress.isValid()) {
        QMetaObject::invokeMethod(this, [this] { Fail(QStringLiteral("the address is not an HTTPS address")); },
                                  Qt::QueuedConnection);
        return;
    }
    if (!fNetwork)
        fNetwork = new QNetworkAccessManager(this);
    QNetworkRequest Request(fAddress);
    Request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent());
    Request.setTransferTimeout(TimeLimitMs);
    // Redirects may move the file, but never off HTTPS.
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    Request.setMaximumRedirectsAllowed(MaxRedirects);
    QSslConfiguration Tls = QSslConfiguration::defaultConfiguration();
    // VerifyPeer keeps certificate checking on; the extra certificates only add trusted roots.
    Tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!fExtraTrust.isEmpty())
        Tls.addCaCertificates(fExtraTrust);
    Request.setSslConfiguration(Tls);
    // Reset for each request, so an earlier oversized reply does not mark this one.
    fTooLong = false;
    fReply = fNetwork->get(Request);
    connect(fReply, &QNetworkReply::readyRead, this, &TUpdateCheck::ReplyProgress);
    connect(fReply, &QNetworkReply::finished, this, &TUpdateCheck::ReplyFinished);
}

void TUpdateCheck::ReplyProgress()
{
    // A version file is one short line; anything longer is not one.
    if (fReply && fReply->bytesAvailable() > BodyCap) {
        // The flag is set before abort so that ReplyFinished ends quietly with false instead of
        // logging the cancellation as an error.
        fTooLong = true;
        fReply->abort();
    }
}

void TUpdateCheck::ReplyFinished()
{
    // Taking and clearing fReply first makes Running false before Finished is emitted, so a
    // handler can start a new check; a second call finds null and returns.
    QNetworkReply *Reply = fReply;
    fReply = nullptr;
    if (!Reply)
        return;
    Reply->deleteLater();
    if (fTooLong)
        return emit Finished(false);
    if (Reply->error() != QNetworkReply::NoError)
        return Fail(Reply->errorString());
    // Reads at most BodyCap bytes; "1.2\n" trims to "1.2", which is compared with the four-part
    // product version.
    const QString Published = QString::fromUtf8(Reply->read(BodyCap)).trimmed();
    emit Finished(SecondVerIsNewer(TVersionInfo::ProductVersion(), Published));
}

void TUpdateCheck::Fail(const QString &Why)
{
    AddToHistoryLog(QStringLiteral("Couldn't check for app updates: ") + Why, QStringLiteral("ERROR"), false, false);
    emit Finished(false);
}
