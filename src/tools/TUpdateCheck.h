#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Asks the program's web site for the newest published version, once, without
// blocking the window. The request is HTTPS only with the system's certificate
// checks, has a time limit and reads at most a few hundred bytes. An empty address
// (the default build) sends nothing and logs nothing.
class TUpdateCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeLimitMs = 15000;
    static constexpr qint64 BodyCap = 256;
    static constexpr int MaxRedirects = 3;

    // The version file's address chosen when the program was built.
    static QUrl BuiltInAddress();
    // "Tidymoor/<version> (Linux)".
    static QByteArray UserAgent();

    // ExtraTrust adds certificates to the ones the system trusts; the checks stay on.
    explicit TUpdateCheck(QUrl Address = BuiltInAddress(), QList<QSslCertificate> ExtraTrust = {},
                          QObject *Parent = nullptr);
    ~TUpdateCheck() override;

    // Starts the check; Finished follows, also when nothing was asked.
    void CheckForUpdate();
    bool Running() const { return !fReply.isNull(); }

signals:
    // Newer is true when the published version is newer than this program's.
    void Finished(bool Newer);

private:
    void ReplyProgress();
    void ReplyFinished();
    void Fail(const QString &Why);

    QUrl fAddress;
    QList<QSslCertificate> fExtraTrust;
    QNetworkAccessManager *fNetwork = nullptr;
    QPointer<QNetworkReply> fReply;
    bool fTooLong = false;
};
