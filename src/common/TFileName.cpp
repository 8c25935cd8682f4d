/*
 * Every routine finds the extension through DotOf, so all of them agree on where a name's
 * extension begins.
 */
#include "common/TFileName.h"

#include "common/TExtensionText.h"

qsizetype TFileName::DotOf(const QString &Path)
{
    const qsizetype Dot = Path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last '/' belongs to a folder, so "a.b/c" gives -1. With no '/', the -1 lets
    // a leading dot count.
    return Dot > Path.lastIndexOf(QLatin1Char('/')) ? Dot : -1;
}

QString TFileName::DottedExtension(const QString &Path)
{
    const qsizetype Dot = DotOf(Path);
    return Dot < 0 ? QString() : Path.mid(Dot);
}

QString TFileName::Stem(const QString &Path)
{
    const qsizetype Start = Path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype Dot = DotOf(Path);
    return Path.mid(Start, (Dot < 0 ? Path.size() : Dot) - Start);
}

QString TFileName::Extension(const QString &Path)
{
    const qsizetype Dot = DotOf(Path);
    return Dot < 0 ? QString() : TExtensionText::ToUpper(Path.mid(Dot + 1));
}

QString TFileName::ExtensionKey(const QString &Path)
{
    return DotOf(Path) < 0 ? QString(NoExtensionKey) : Extension(Path);
}
