#pragma once

#include <QDateTime>

// The one source of the current time ("three days ago", history stamps, version
// checks). Tests fix it to a known moment.
class TClock
{
public:
    static QDateTime Now();
    static void SetFixed(const QDateTime &Moment);
    static void Reset();
};
