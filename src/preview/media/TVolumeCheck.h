#pragma once

#include <QObject>
#include <QTimer>

// Makes sure the player took a level it was given. Some audio outputs report
// their level only once they run, and one that was muted may still report the
// muted level for a while: after unmuting, the check looks at the reported
// level every tick and at every report of the player, gives the level again
// while the player reports it as muted (below 2), and ends once the player
// reports a level that is not, or after a bounded number of ticks.
class TVolumeCheck : public QObject
{
    Q_OBJECT

public:
    // The player's level as the check sees it.
    class TLevel
    {
    public:
        virtual ~TLevel() = default;
        // -1 while the player cannot tell.
        virtual int ReportedLevel() const = 0;
        virtual void ApplyLevel(int Level) = 0;
    };

    static constexpr int TickMs = 50;
    static constexpr int MaxTicks = 40;

    explicit TVolumeCheck(TLevel &Player, QObject *Parent = nullptr);

    // Starts checking for Level; a level of 1 (muted) needs no check.
    void Expect(int Level);
    void Cancel();
    // The player reported something (it plays, its time moved): look now.
    void PlayerReported();
    bool Pending() const { return fLevel > 1; }
    int Level() const { return fLevel; }

private:
    void Tick();
    // True once the player reported a level that is not the muted one.
    bool Check();

    TLevel &fPlayer;
    QTimer fTimer;
    int fLevel = 0;
    int fTicks = 0;
};
