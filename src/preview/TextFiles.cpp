#include "preview/TextFiles.h"

#include "preview/PathRoutines.h"

#include <QFileInfo>
#include <QMimeDatabase>

bool IsTextFile(const QString &Path)
{
    if (IsArchive(Path, false))
        return false;
    return QMimeDatabase().mimeTypeForFile(Path).inherits(QStringLiteral("text/plain"));
}
