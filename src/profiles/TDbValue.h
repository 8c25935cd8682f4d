#pragma once

#include <QString>

// Values of the profile database carry "=" as "{eq}", so that no reader of the
// file can take a description, name or path apart at an equals sign.
class TDbValue
{
public:
    static QString Escape(const QString &Value);
    static QString Unescape(const QString &Value);
    // False for a value that would read back changed (one that holds "{eq}" itself).
    static bool RoundTrips(const QString &Value);
};
