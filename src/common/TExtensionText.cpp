#include "common/TExtensionText.h"

QString TExtensionText::ToUpper(const QString &Text)
{
    // QString::toUpper applies the Unicode default casing, never the locale's.
    return Text.toUpper();
}

bool TExtensionText::IsSafe(const QString &Text)
{
    if (Text.isEmpty() || Text.size() > MaxLength)
        return false;
    if (Text.front() == QLatin1Char('[') || Text.front() == QLatin1Char(';'))
        return false;
    for (const QChar Ch : Text) {
        if (Ch == QLatin1Char('=') || Ch.isSpace() || Ch.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
