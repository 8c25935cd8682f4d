#include "tools/TVersionInfo.h"

#include <QStringList>

QString TVersionInfo::ProductVersion()
{
    return FourParts(QStringLiteral(TIDYMOOR_VERSION));
}

QString TVersionInfo::FourParts(const QString &Version)
{
    QStringList Parts = Version.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (Parts.size() < 4)
        Parts.append(QStringLiteral("0"));
    return Parts.mid(0, 4).join(QLatin1Char('.'));
}
