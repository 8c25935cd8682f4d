#include "profiles/TExtTypeNames.h"

QStringList TExtTypeNames::All()
{
    // Eight captions, indexed by the TExtType ordinal.
    return {QStringLiteral("Image"), QStringLiteral("Video"),  QStringLiteral("Audio"),   QStringLiteral("Text"),
            QStringLiteral("PDF"),   QStringLiteral("Office"), QStringLiteral("Default"), QStringLiteral("Not Set")};
}

QString TExtTypeNames::Of(TExtType Type)
{
    // Any ordinal outside 0 to 7 falls back to the last caption, "Not Set".
    return All().value(int(Type), All().constLast());
}
