#pragma once

#include "common/TPreferences.h"
#include "preview/media/TMediaKind.h"

#include <QMetaType>
#include <QVector>

// How a row of the file list counts when the next track is chosen.
enum TTrackRowKind { trOther, trFolder, trAudio, trVideo };

// Why the next track is wanted.
enum TTrackReason { trMediaKey = 0, trSkipButton = 1, trEndReached = 2 };
Q_DECLARE_METATYPE(TTrackReason)

struct TTrackQuery
{
    QVector<TTrackRowKind> Rows;
    int Selected = -1; // the one selected row, -1 when none or several are selected
    bool Forward = true;
    TTrackReason Reason = trSkipButton;
    TAlbumMode Mode = amNone;
    bool Repeat = false;
    TMediaKind Current = mkNoMedia;
    bool AppActive = true;
};

// The row to select for the previous or next track, or -1 to leave the selection
// alone. A skip made inside the program takes the neighbouring row, whatever it
// holds; otherwise only media rows of the right kind count, and the end of a track
// plays on only in album mode and stops after the last row unless repeating.
int MoveToPrevNextTrack(const TTrackQuery &Query);

// Whether skipping back (or the previous-track key) restarts the track instead of
// going to the previous one.
bool SkipBackRestarts(bool PlayingOrPaused, qint64 PositionMs);
