#pragma once

#include <QString>

// What may name a section or a key of an INI file so that reading the file back
// gives the same name. The INI storage refuses anything else, and the extension
// catalog checks new extensions by the same rule, so the two cannot disagree.
namespace TIniNames {

bool HasLineBreakOrNul(const QString &Text);
// Names are trimmed when a file is read, so a name with outer blanks could never be found again.
bool IsValidName(const QString &Name);
bool IsValidSection(const QString &Section);
// The parser takes lines that begin with ";", "#" or "[" for comments and headers,
// and cuts a key at its first "=".
bool IsValidKey(const QString &Key);

} // namespace TIniNames
