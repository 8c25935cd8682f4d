/*
 * Converts between player times in milliseconds and what the window shows: hh:mm:ss text, the
 * caption, and bar positions in both directions. Every member is static and keeps no state.
 */
#include "preview/media/TMediaPosition.h"

#include <algorithm>
#include <cmath>

QString TMediaPosition::FormatTime(qint64 Ms)
{
    // Negative times show as 00:00:00 and milliseconds are truncated, so 61999 ms shows 00:01:01;
    // hours are not wrapped at 24.
    const qint64 Seconds = std::max<qint64>(Ms, 0) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(Seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(Seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(Seconds % 60, 2, 10, QLatin1Char('0'));
}

QString TMediaPosition::Caption(const QString &Name, qint64 ElapsedMs, qint64 TotalMs)
{
    return Name + QStringLiteral(" - ") + FormatTime(ElapsedMs) + QStringLiteral(" of ") + FormatTime(TotalMs);
}

int TMediaPosition::BarPosition(qint64 ElapsedMs, qint64 TotalMs, int Minimum, int Maximum)
{
    if (TotalMs <= 0)
        return Minimum;
    // Example: 30000 of 120000 ms with Maximum 100 gives 0.25, rounded to 25; an elapsed time past
    // the total is clamped to Maximum.
    const double Fraction = static_cast<double>(ElapsedMs) / static_cast<double>(TotalMs);
    return std::clamp(static_cast<int>(std::lround(Maximum * Fraction)), Minimum, Maximum);
}

qint64 TMediaPosition::SeekMs(qint64 TotalMs, int Position, int Maximum)
{
    if (Maximum <= 0)
        return 0;
    // Integer division truncates: a total of 120000 ms with position 25 of 100 gives 30000 ms.
    return TotalMs * Position / Maximum;
}
