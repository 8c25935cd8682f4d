/*
 * Finds and creates the data folder: Path derives it from Documents, Prepare makes it, and
 * Establish stores it in TAppState before preparing it.
 */
#include "common/TDataFolder.h"

#include "common/TAppState.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString TDataFolder::Path()
{
    const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (Documents.isEmpty())
        return {};
    return QDir(Documents).filePath(QStringLiteral("Tidymoor")) + QLatin1Char('/');
}

QString TDataFolder::Prepare(const QString &Folder)
{
    // An empty Folder fails here too, giving the error text with an empty name.
    if (!Folder.isEmpty() && QDir().mkpath(Folder) && QFileInfo(Folder).isDir())
        return {};
    return QStringLiteral("(TfmMain.FormCreate) Can't create ") + Folder + QStringLiteral(" folder");
}

QString TDataFolder::Establish()
{
    QString &Folder = TAppState::Instance().DataFolder;
    Folder = Path();
    return Prepare(Folder);
}
