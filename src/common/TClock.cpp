/*
 * A fixed moment, guarded by a mutex, overrides the system time until Reset clears it.
 */
#include "common/TClock.h"

#include <mutex>

namespace {
std::mutex ClockLock;
QDateTime FixedMoment;
} // namespace

QDateTime TClock::Now()
{
    std::lock_guard<std::mutex> Guard(ClockLock);
    return FixedMoment.isValid() ? FixedMoment : QDateTime::currentDateTime();
}

void TClock::SetFixed(const QDateTime &Moment)
{
    std::lock_guard<std::mutex> Guard(ClockLock);
    FixedMoment = Moment;
}

void TClock::Reset()
{
    // An invalid moment is what Now treats as not fixed.
    SetFixed(QDateTime());
}
