/*
 * Checks a name typed by the user, both by its characters and by its encoded length.
 */
#include "common/TFileNameRules.h"

#include "common/TTrace.h"

#include <QFile>

namespace {

constexpr qsizetype MaxNameBytes = 255;

} // namespace

bool TFileNameRules::ContainsInvalidFileNameChars(const QString &Name)
{
    TRACK_ROUTINE("ContainsInvalidFileNameChars");
    static const QString Forbidden = QStringLiteral("\"<>:/\\|?*");
    for (const QChar Ch : Name) {
        if (Ch.category() == QChar::Other_Control || Forbidden.contains(Ch))
            return true;
    }
    return false;
}

bool TFileNameRules::IsAcceptableName(const QString &Name)
{
    if (Name.trimmed().isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return false;
    // The limit counts bytes of the file-system encoding, so a name of multi-byte characters can
    // reach it with fewer than 255 characters.
    return !ContainsInvalidFileNameChars(Name) && QFile::encodeName(Name).size() <= MaxNameBytes;
}
