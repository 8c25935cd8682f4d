/*
 * Decides from the name alone whether a path is text: a catalog text extension, a read-me name in
 * any letter case, or an uncatalogued extension spelled exactly README.
 */
#include "preview/TextFiles.h"

#include "common/TExtensionText.h"
#include "common/TFileName.h"

bool IsTextFile(const QString &Path, const TExtTypeOf &TypeOf)
{
    const QString Extension = TFileName::Extension(Path);
    if (!Extension.isEmpty() && TypeOf(Extension) == etText)
        return true;
    const QString Name = Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1);
    if (TExtensionText::ToUpper(Name) == QLatin1String("READ.ME")
        || TExtensionText::ToUpper(TFileName::Stem(Path)) == QLatin1String("README"))
        return true;
    return Extension == QLatin1String("README") && TypeOf(Extension) == etNotSet;
}
