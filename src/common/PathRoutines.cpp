/*
 * Stateless path helpers built on Qt and POSIX calls, usable in any order.
 */
#include "common/PathRoutines.h"

#include "common/TFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

QString NormalizePath(const QString &Path, bool UpperCase)
{
    if (Path.isEmpty())
        return Path;
    QString Result = Path.endsWith(QLatin1Char('/')) ? Path : Path + QLatin1Char('/');
    if (UpperCase) {
        for (QChar &Ch : Result) {
            // Only ASCII letters are raised; other letters keep their case.
            if (Ch >= QLatin1Char('a') && Ch <= QLatin1Char('z'))
                Ch = QChar(Ch.unicode() - 'a' + 'A');
        }
    }
    return Result;
}

bool IsArchive(const QString &Text, bool IsExtOnly)
{
    static const QStringList ArchiveExtensions = {
        QStringLiteral("7Z"), QStringLiteral("BZ2"), QStringLiteral("GZ"), QStringLiteral("RAR"),
        QStringLiteral("TAR"), QStringLiteral("XZ"), QStringLiteral("ZIP")};
    if (Text.trimmed().isEmpty())
        return false;
    const QString Extension = IsExtOnly ? Text : TFileName::Extension(Text);
    // The list is upper case and contains() compares case by case, so a bare extension matches
    // only in upper case; one taken from a path is already upper-cased.
    return !Extension.isEmpty() && ArchiveExtensions.contains(Extension);
}

bool IsExistingFile(const QString &Path)
{
    if (Path.isEmpty())
        return false;
    const QByteArray Native = QFile::encodeName(Path);
    struct stat Entry {};
    // lstat looks at the entry itself, so a link is seen as a link and not followed.
    if (::lstat(Native.constData(), &Entry) != 0)
        return false;
    if (!S_ISLNK(Entry.st_mode))
        return !S_ISDIR(Entry.st_mode);
    struct stat Target {};
    // A link whose target cannot be stat'ed, such as a dangling one, counts as an existing file.
    return ::stat(Native.constData(), &Target) != 0 || !S_ISDIR(Target.st_mode);
}

QString DesktopFolder()
{
    const QString Desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(Desktop).isDir() ? Desktop : QString();
}

QString ResolveTypedFolder(const QString &Typed, const QString &CurrentFolder)
{
    QString Text = Typed;
    // Only "~" and "~/..." are expanded; "~name" stays a relative name.
    if (Text == QLatin1String("~") || Text.startsWith(QLatin1String("~/")))
        Text = QDir::homePath() + Text.mid(1);
    if (QDir::isRelativePath(Text))
        Text = QDir(CurrentFolder.isEmpty() ? QDir::homePath() : CurrentFolder).filePath(Text);
    return QDir::cleanPath(Text);
}
