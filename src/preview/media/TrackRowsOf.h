#pragma once

#include "preview/media/MoveToPrevNextTrack.h"

#include <functional>

class TFileListModel;

// What a file is for the next track (audio, video or other), by its path; the
// window answers from the extension catalog.
using TTrackKindOf = std::function<TTrackRowKind(const QString &Path)>;

// How a row of the file list counts for the next track.
TTrackRowKind TrackRowOf(const TFileListModel &Model, int Row, const TTrackKindOf &KindOf);
QVector<TTrackRowKind> TrackRowsOf(const TFileListModel &Model, const TTrackKindOf &KindOf);
