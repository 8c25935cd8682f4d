#pragma once

#include "preview/media/MoveToPrevNextTrack.h"
#include "profiles/TExtType.h"

#include <functional>

class TFileListModel;

// How a row of the file list counts for the next track, by the catalog type of its
// extension.
TTrackRowKind TrackRowOf(const TFileListModel &Model, int Row,
                         const std::function<TExtType(const QString &Extension)> &TypeOf);
QVector<TTrackRowKind> TrackRowsOf(const TFileListModel &Model,
                                   const std::function<TExtType(const QString &Extension)> &TypeOf);
