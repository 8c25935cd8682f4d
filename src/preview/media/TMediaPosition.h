#pragma once

#include <QString>

// The arithmetic between the player's times and what the window shows: the caption
// and the position bar.
class TMediaPosition
{
public:
    // "hh:mm:ss".
    static QString FormatTime(qint64 Ms);
    // "<name> - 00:01:02 of 00:03:04".
    static QString Caption(const QString &Name, qint64 ElapsedMs, qint64 TotalMs);
    // The bar position for a play position, within [Minimum, Maximum].
    static int BarPosition(qint64 ElapsedMs, qint64 TotalMs, int Minimum, int Maximum);
    // The play position a bar position asks for.
    static qint64 SeekMs(qint64 TotalMs, int Position, int Maximum);
};
