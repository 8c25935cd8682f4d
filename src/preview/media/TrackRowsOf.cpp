#include "preview/media/TrackRowsOf.h"

#include "preview/TFileListModel.h"
#include "profiles/TExtensionText.h"

namespace {
QString ExtensionOf(const QString &Path)
{
    const int Slash = Path.lastIndexOf(QLatin1Char('/'));
    const int Dot = Path.lastIndexOf(QLatin1Char('.'));
    return Dot > Slash ? TExtensionText::ToUpper(Path.mid(Dot + 1).trimmed()) : QString();
}
} // namespace

TTrackRowKind TrackRowOf(const TFileListModel &Model, int Row,
                         const std::function<TExtType(const QString &Extension)> &TypeOf)
{
    if (Model.IsFolder(Row))
        return trFolder;
    const TExtType Type = TypeOf(ExtensionOf(Model.FilePath(Row)));
    return Type == etAudio ? trAudio : Type == etVideo ? trVideo : trOther;
}

QVector<TTrackRowKind> TrackRowsOf(const TFileListModel &Model,
                                   const std::function<TExtType(const QString &Extension)> &TypeOf)
{
    QVector<TTrackRowKind> Rows;
    const int Count = Model.rowCount();
    Rows.reserve(Count);
    for (int Row = 0; Row < Count; ++Row)
        Rows << TrackRowOf(Model, Row, TypeOf);
    return Rows;
}
