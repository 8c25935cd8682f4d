#include "tools/TCrashReportQuota.h"

bool TCrashReportQuota::Take(const QDateTime &Moment)
{
    if (fTaken >= MaxPerRun)
        return false;
    // A clock set back counts as a new second, not as a flood.
    if (fLast.isValid() && Moment >= fLast && fLast.msecsTo(Moment) < 1000)
        return false;
    fLast = Moment;
    ++fTaken;
    return true;
}
