/*
 * Picks the row to select for the previous or next track from the kinds of the list's rows and the
 * state of playback. MoveToPrevNextTrack first refuses lists of fewer than two rows, a missing or
 * out-of-range selection, and track ends that album mode does not continue. It then steps from the
 * selected row, wrapping around, until a row is accepted, the walk comes back to the start, or
 * going past the last row stops. SkipBackRestarts decides separately whether going back restarts
 * the current track.
 */
#include "preview/media/MoveToPrevNextTrack.h"

#include <algorithm>

namespace {
constexpr qint64 RestartAfterMs = 1500;

bool AlbumCovers(TAlbumMode Mode, TTrackRowKind Kind)
{
    return (Kind == trAudio && (Mode == amAudio || Mode == amBoth))
        || (Kind == trVideo && (Mode == amVideo || Mode == amBoth));
}

// The end of a track plays on only when album mode covers what ended and the
// folder holds at least two files it covers.
bool EndPlaysOn(const TTrackQuery &Query)
{
    if (Query.Mode == amNone || Query.Current == mkNoMedia)
        return false;
    if ((Query.Mode == amAudio && Query.Current == mkVideo) || (Query.Mode == amVideo && Query.Current == mkAudio))
        return false;
    const auto Covered = std::count_if(Query.Rows.cbegin(), Query.Rows.cend(),
                                       [&](TTrackRowKind Kind) { return AlbumCovers(Query.Mode, Kind); });
    return Covered >= 2;
}

bool RowTaken(const TTrackQuery &Query, TTrackRowKind Kind)
{
    if (Kind != trAudio && Kind != trVideo)
        return false;
    // After a skip button press, or with album mode off, rows are matched to what is playing:
    // audio rows are passed over while video plays, and video rows while audio plays. Otherwise
    // album mode decides, and amBoth accepts both kinds.
    const bool MatchPlaying = Query.Reason == trSkipButton || Query.Mode == amNone;
    if (MatchPlaying)
        return !(Kind == trAudio && Query.Current == mkVideo) && !(Kind == trVideo && Query.Current == mkAudio);
    return !(Kind == trAudio && Query.Mode == amVideo) && !(Kind == trVideo && Query.Mode == amAudio);
}

// The neighbour of Row, or -1 when the end of a track reaches the last row without repeat.
int Step(const TTrackQuery &Query, int Row)
{
    const int Last = Query.Rows.size() - 1;
    if (!Query.Forward)
        return Row > 0 ? Row - 1 : Last;
    if (Row < Last)
        return Row + 1;
    return Query.Repeat || Query.Reason != trEndReached ? 0 : -1;
}
} // namespace

int MoveToPrevNextTrack(const TTrackQuery &Query)
{
    if (Query.Rows.size() < 2 || Query.Selected < 0 || Query.Selected >= Query.Rows.size())
        return -1;
    if (Query.Reason == trEndReached && !EndPlaysOn(Query))
        return -1;
    int Row = Query.Selected;
    // Bounded to one lap of the list.
    for (int Visited = 0; Visited < Query.Rows.size(); ++Visited) {
        Row = Step(Query, Row);
        // Coming back to the selected row means no other row qualified.
        if (Row < 0 || Row == Query.Selected)
            return -1;
        // A skip made while the program is active takes the neighbour whatever it is, even a
        // folder.
        if (Query.Reason != trEndReached && Query.AppActive)
            return Row;
        if (RowTaken(Query, Query.Rows[Row]))
            return Row;
    }
    return -1;
}

bool SkipBackRestarts(bool PlayingOrPaused, qint64 PositionMs)
{
    // For example, 1200 ms in goes to the previous track, while 2000 ms in restarts the current
    // one.
    return PlayingOrPaused && PositionMs > RestartAfterMs;
}
