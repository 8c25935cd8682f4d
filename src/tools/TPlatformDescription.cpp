/*
 * Builds the program's self-description from QSysInfo. AppBitness is the pointer width in bits,
 * SystemDescription joins the distribution's name and the kernel version, and AppHeader combines
 * both with the product version.
 */
#include "tools/TPlatformDescription.h"

#include "tools/TVersionInfo.h"

#include <QSysInfo>

QString TPlatformDescription::AppBitness()
{
    return QString::number(QSysInfo::WordSize);
}

QString TPlatformDescription::SystemDescription()
{
    return QSysInfo::prettyProductName() + QStringLiteral(", Linux kernel ") + QSysInfo::kernelVersion();
}

QString TPlatformDescription::AppHeader()
{
    return QStringLiteral("Tidymoor is a ") + AppBitness() + QStringLiteral("-bit app, running on ")
        + SystemDescription() + QStringLiteral("\nThe app version is ") + TVersionInfo::ProductVersion()
        + QStringLiteral("\n");
}
