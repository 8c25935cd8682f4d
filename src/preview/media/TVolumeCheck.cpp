/*
 * Polls the player's reported volume every 50 ms, and at every report the player sends, once a
 * level is expected, re-applying that level while the report stays below the audible threshold.
 * The check ends at the first report at or above it, or after MaxTicks ticks (40, about two
 * seconds).
 */
#include "preview/media/TVolumeCheck.h"

namespace {
// Levels below this are what muting leaves.
constexpr int AudibleLevel = 2;
} // namespace

TVolumeCheck::TVolumeCheck(TLevel &Player, QObject *Parent)
    : QObject(Parent)
    , fPlayer(Player)
{
    fTimer.setInterval(TickMs);
    connect(&fTimer, &QTimer::timeout, this, &TVolumeCheck::Tick);
}

void TVolumeCheck::Expect(int Level)
{
    Cancel();
    // Levels below the threshold are what muting leaves, so there is nothing to wait for and the
    // check stays idle.
    if (Level < AudibleLevel)
        return;
    fLevel = Level;
    fTimer.start();
}

void TVolumeCheck::Cancel()
{
    fTimer.stop();
    fLevel = 0;
    fTicks = 0;
}

void TVolumeCheck::PlayerReported()
{
    // Reports outside a pending check are ignored; fLevel is then 0, and Check would apply it.
    if (Pending() && Check())
        Cancel();
}

void TVolumeCheck::Tick()
{
    // A check that never succeeds still stops after MaxTicks ticks.
    if (Check() || ++fTicks >= MaxTicks)
        Cancel();
}

bool TVolumeCheck::Check()
{
    const int Reported = fPlayer.ReportedLevel();
    // An unknown level is neither success nor a reason to re-apply.
    if (Reported < 0)
        return false;
    if (Reported >= AudibleLevel)
        return true;
    fPlayer.ApplyLevel(fLevel);
    return false;
}
