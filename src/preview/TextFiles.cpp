#include "preview/TextFiles.h"

#include "common/TExtensionText.h"

#include <QFileInfo>

QString ExtensionOf(const QString &Path)
{
    const QString Name = QFileInfo(Path).fileName();
    const qsizetype Dot = Name.lastIndexOf(QLatin1Char('.'));
    if (Dot < 0)
        return QString();
    const QString WithDot = Name.mid(Dot);
    return TExtensionText::ToUpper(WithDot.size() > 1 ? WithDot.mid(1) : WithDot);
}

bool IsTextFile(const QString &Path, const TExtTypeOf &TypeOf)
{
    const QString Name = QFileInfo(Path).fileName();
    const QString Extension = ExtensionOf(Path);
    const QString Bare = Extension == QLatin1String(".") ? QString() : Extension;
    if (!Bare.isEmpty() && TypeOf(Bare) == etText)
        return true;
    const QString UpperName = TExtensionText::ToUpper(Name);
    const qsizetype Dot = UpperName.lastIndexOf(QLatin1Char('.'));
    const QString Base = Dot < 0 ? UpperName : UpperName.left(Dot);
    if (UpperName == QLatin1String("READ.ME") || Base == QLatin1String("README"))
        return true;
    return Bare == QLatin1String("README") && TypeOf(Bare) == etNotSet;
}
