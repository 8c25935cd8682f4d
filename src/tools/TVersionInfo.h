#pragma once

#include <QString>

// The program's own version, compiled in from the build's project version.
class TVersionInfo
{
public:
    // Always four numbers "a.b.c.d"; parts the build leaves out are 0.
    static QString ProductVersion();
    // Pads or cuts a dotted version to four parts.
    static QString FourParts(const QString &Version);
};
