#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

// The program as a media player on the session bus (MPRIS2), so that the desktop's
// media keys and its media widget reach it. The desktop's play/pause, next and
// previous become MediaKey signals carrying the key codes 0xB3, 0xB0 and 0xB1.
class TMprisService : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *ServiceName = "org.mpris.MediaPlayer2.tidymoor";
    static constexpr const char *ObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char *PlayerInterface = "org.mpris.MediaPlayer2.Player";

    explicit TMprisService(const QDBusConnection &Bus = QDBusConnection::sessionBus(), QObject *Parent = nullptr);
    ~TMprisService() override;

    // False when there is no bus or the name cannot be had; nothing is said then.
    bool Register();
    void Unregister();
    bool IsRegistered() const { return !fRegisteredName.isEmpty(); }

    QString PlaybackStatus() const { return fPlaybackStatus; }
    // "Playing", "Paused" or "Stopped".
    void SetPlaybackStatus(const QString &Status);
    QVariantMap Metadata() const { return fMetadata; }
    void SetMetadata(const QString &Path, const QString &Title, const QString &Artist, const QString &Album,
                     qint64 LengthMs);

    void RequestKey(int Code) { emit MediaKey(Code); }

signals:
    void MediaKey(int Code);

private:
    void AnnounceChange(const QString &Property, const QVariant &Value);

    QDBusConnection fBus;
    QString fRegisteredName;
    QString fPlaybackStatus = QStringLiteral("Stopped");
    QVariantMap fMetadata;
    quint64 fTrackNumber = 0;
};
