/*
 * Finds the files beside Path by walking outward from its row one row at a time in each direction,
 * skipping folders. An unknown path gives no files, and an edge row gives at most one.
 */
#include "preview/NeighbourFiles.h"

#include "preview/TFileListModel.h"

namespace {

QString NearestFile(const TFileListModel &Model, int From, int Step)
{
    for (int Row = From + Step; Row >= 0 && Row < Model.rowCount(); Row += Step) {
        if (!Model.IsFolder(Row))
            return Model.FilePath(Row);
    }
    return QString();
}

} // namespace

QStringList NeighbourFiles(const TFileListModel &Model, const QString &Path)
{
    const int Row = Model.RowOfPath(Path);
    if (Row < 0)
        return {};
    QStringList Files;
    for (const int Step : {1, -1}) {
        const QString File = NearestFile(Model, Row, Step);
        if (!File.isEmpty())
            Files.append(File);
    }
    return Files;
}
