#pragma once

#include <QObject>

class QKeyEvent;
class TMediaSession;
class TMprisService;
class TTrackNavigator;

// The media keys: the keyboard's media keys pressed in the window, and, while
// "Trap media keyboard keys" is on, the desktop's through the session-bus player
// service. Both become the same media-key command. Without a session bus there are
// no desktop keys and nothing is said.
class TMediaKeys : public QObject
{
    Q_OBJECT

public:
    TMediaKeys(TMediaSession &Session, TTrackNavigator &Navigator, QObject *Parent = nullptr);
    ~TMediaKeys() override;

    // Turns the media keys on or off ("Trap media keyboard keys").
    void Install();
    void Remove();
    bool Installed() const { return fInstalled; }
    bool ServiceRegistered() const { return fService != nullptr; }
    // A key release in the window; true when it was a media key and was used.
    bool KeyReleased(const QKeyEvent &Event);

private:

    TMediaSession &fSession;
    TTrackNavigator &fNavigator;
    bool fInstalled = false;
    TMprisService *fService = nullptr;
};
