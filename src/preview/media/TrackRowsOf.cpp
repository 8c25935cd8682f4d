/*
 * Classifies file-list rows for next-track moves: folder rows are trFolder without asking KindOf,
 * every other row is classified by KindOf from its path, and TrackRowsOf does this for each row in
 * order, giving a vector indexed like the model's rows.
 */
#include "preview/media/TrackRowsOf.h"

#include "preview/TFileListModel.h"

TTrackRowKind TrackRowOf(const TFileListModel &Model, int Row, const TTrackKindOf &KindOf)
{
    return Model.IsFolder(Row) ? trFolder : KindOf(Model.FilePath(Row));
}

QVector<TTrackRowKind> TrackRowsOf(const TFileListModel &Model, const TTrackKindOf &KindOf)
{
    QVector<TTrackRowKind> Rows;
    const int Count = Model.rowCount();
    Rows.reserve(Count);
    for (int Row = 0; Row < Count; ++Row)
        Rows << TrackRowOf(Model, Row, KindOf);
    return Rows;
}
