#pragma once

#include <QString>

// True when Second is a newer "a.b.c.d" version than First. Anything that is not
// such a version on both sides (a different number of parts, a part that is not
// a decimal number or is above 9999) is "not newer", so an error page or a
// tampered reply can never announce an update.
bool SecondVerIsNewer(const QString &First, const QString &Second);
