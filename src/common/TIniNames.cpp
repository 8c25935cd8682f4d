/*
 * Checks names for INI sections and keys, each check built on IsValidName.
 */
#include "common/TIniNames.h"

namespace TIniNames {

bool HasLineBreakOrNul(const QString &Text)
{
    return Text.contains(QLatin1Char('\n')) || Text.contains(QLatin1Char('\r')) || Text.contains(QChar(0));
}

bool IsValidName(const QString &Name)
{
    return !Name.isEmpty() && Name == Name.trimmed() && !HasLineBreakOrNul(Name);
}

bool IsValidSection(const QString &Section)
{
    // A "]" would end the section header early.
    return IsValidName(Section) && !Section.contains(QLatin1Char(']'));
}

bool IsValidKey(const QString &Key)
{
    // Example: "a=b" is refused, because reading it back would give the key "a".
    return IsValidName(Key) && !Key.contains(QLatin1Char('=')) && !Key.startsWith(QLatin1Char(';'))
        && !Key.startsWith(QLatin1Char('#')) && !Key.startsWith(QLatin1Char('['));
}

} // namespace TIniNames
