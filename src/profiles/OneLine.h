#pragma once

#include <QString>

// Text as an INI value or a line of the database can keep it: every line break
// or other control character becomes a space.
QString OneLine(const QString &Text);
