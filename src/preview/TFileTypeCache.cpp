/*
 * Caches display names and icons of list rows per extension, plus one entry for folders. On a miss
 * the MIME database is asked by extension only, and its icon names fall back through the theme's
 * generic icon to a bundled resource. Unknown or missing extensions get a generic name built from
 * the extension.
 */
#include "preview/TFileTypeCache.h"

#include "common/TFileName.h"

#include <QMimeDatabase>

namespace {

QIcon ThemeIcon(const QString &Name, const QString &Generic, const QString &Fallback)
{
    QIcon Icon = QIcon::fromTheme(Name);
    // The theme may lack the specific icon, so the generic one is tried and then the bundled file.
    if (Icon.isNull())
        Icon = QIcon::fromTheme(Generic);
    return Icon.isNull() ? QIcon(Fallback) : Icon;
}

} // namespace

const TFileTypeCache::TFileType &TFileTypeCache::ForFile(const QString &FileName)
{
    const QString Extension = TFileName::Extension(FileName);
    auto Found = fByExtension.constFind(Extension);
    if (Found == fByExtension.constEnd())
        Found = fByExtension.insert(Extension, Lookup(Extension));
    return *Found;
}

const TFileTypeCache::TFileType &TFileTypeCache::ForFolder()
{
    // An empty name marks the folder entry as not yet filled.
    if (fFolder.Name.isEmpty()) {
        fFolder.Name = QStringLiteral("Folder");
        fFolder.Icon = ThemeIcon(QStringLiteral("folder"), QStringLiteral("inode-directory"),
                                 QStringLiteral(":/icons/list-folder.svg"));
    }
    return fFolder;
}

TFileTypeCache::TFileType TFileTypeCache::Lookup(const QString &Extension) const
{
    TFileType Type;
    const QMimeType Mime = Extension.isEmpty()
        ? QMimeType()
        : QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + Extension.toLower(),
                                          QMimeDatabase::MatchExtension);
    // The default type means the database does not know the extension, which is then treated like
    // having none.
    if (Mime.isValid() && !Mime.isDefault()) {
        Type.Name = Mime.comment();
        Type.Icon = ThemeIcon(Mime.iconName(), Mime.genericIconName(), QStringLiteral(":/icons/list-file.svg"));
    } else {
        // An unknown extension keeps its own text, so XYZ becomes "XYZ File"; no extension gives
        // "File".
        Type.Name = Extension.isEmpty() ? QStringLiteral("File") : Extension + QStringLiteral(" File");
        Type.Icon = ThemeIcon(QStringLiteral("text-x-generic"), QStringLiteral("unknown"),
                              QStringLiteral(":/icons/list-file.svg"));
    }
    return Type;
}
