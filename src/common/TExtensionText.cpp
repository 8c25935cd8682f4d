/*
 * Extension text rules: upper-casing without the locale, and a check that reuses the INI key rule.
 */
#include "common/TExtensionText.h"

#include "common/TIniNames.h"

QString TExtensionText::ToUpper(const QString &Text)
{
    // QString::toUpper applies the Unicode default casing, never the locale's.
    return Text.toUpper();
}

bool TExtensionText::IsSafe(const QString &Text)
{
    if (Text.size() > MaxLength || !TIniNames::IsValidKey(Text))
        return false;
    for (const QChar Ch : Text) {
        // Refuses any blank or control character inside the text, for example "MP 3".
        if (Ch.isSpace() || Ch.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
