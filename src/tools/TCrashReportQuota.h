#pragma once

#include <QDateTime>

// How many crash report files one run may leave: at most five, and at most one a
// second, so that an error that repeats (in a timer, for every file of a list)
// cannot fill the disk or bury the first report under copies.
class TCrashReportQuota
{
public:
    static constexpr int MaxPerRun = 5;

    // True, and counted, when a report made at Moment may be written.
    bool Take(const QDateTime &Moment);
    int Taken() const { return fTaken; }

private:
    int fTaken = 0;
    QDateTime fLast;
};
