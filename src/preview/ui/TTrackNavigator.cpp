/*
 * Gathers the selection, the list's track rows, the shell settings and the session state into a
 * query. It passes the query to the free function MoveToPrevNextTrack and selects the row that
 * comes back. Media keys work the same way: a context goes to the free InterceptMediaKey, and the
 * action it returns is carried out here. The session's NextTrackWanted signal leads into the same
 * move.
 */
#include "preview/ui/TTrackNavigator.h"

#include "common/TTrace.h"
#include "preview/media/TMediaKeyCommand.h"
#include "preview/media/TMediaSession.h"
#include "preview/TFileListModel.h"
#include "preview/TPreviewShell.h"
#include "preview/ui/TBrowsingController.h"


TTrackNavigator::TTrackNavigator(TBrowsingController &Browsing, TMediaSession &Session, const TPreviewShell &Shell,
                                 QObject *Parent)
    : QObject(Parent)
    , fBrowsing(Browsing)
    , fSession(Session)
    , fShell(Shell)
{
    connect(&fSession, &TMediaSession::NextTrackWanted, this, &TTrackNavigator::MoveToPrevNextTrack);
}

TTrackKindOf TTrackNavigator::KindOf() const
{
    // The lambda captures this, so it must not outlive the navigator; it is only used within the
    // calls below.
    return [this](const QString &Path) { return fShell.TrackKindOf(Path); };
}

int TTrackNavigator::SelectedRow() const
{
    // Returns -1 when the file list is hidden or when zero or several rows are selected.
    return fShell.FileListShowing() && fBrowsing.SelectedRowCount() == 1 ? fBrowsing.SelectedRow() : -1;
}

void TTrackNavigator::MoveToPrevNextTrack(bool Forward, TTrackReason Reason)
{
    TRACK_ROUTINE("MoveToPrevNextTrack");
    TTrackQuery Query;
    Query.Selected = SelectedRow();
    // Without a single selected row nothing moves.
    if (Query.Selected < 0)
        return;
    Query.Rows = TrackRowsOf(fBrowsing.Model(), KindOf());
    Query.Forward = Forward;
    Query.Reason = Reason;
    Query.Mode = fShell.AlbumMode();
    Query.Repeat = fShell.RepeatMedia();
    Query.Current = fSession.CurrentKind();
    Query.AppActive = fShell.AppActive();
    // The leading :: calls the free function, not this member of the same name. A negative row
    // means the selection stays.
    const int Row = ::MoveToPrevNextTrack(Query);
    if (Row >= 0)
        fBrowsing.SelectRow(Row);
}

bool TTrackNavigator::SelectedRowIsMedia(int Row) const
{
    // A negative row, meaning no selection, is never media.
    if (Row < 0)
        return false;
    const TTrackRowKind Kind = TrackRowOf(fBrowsing.Model(), Row, KindOf());
    // Only audio and video rows count; every other kind is false.
    return Kind == trAudio || Kind == trVideo;
}

void TTrackNavigator::InterceptMediaKey(int Code)
{
    TMediaKeyContext Context;
    Context.MediaAvailable = fSession.Available();
    Context.PlayingOrPaused = fSession.PlayingOrPaused();
    Context.PositionMs = fSession.PositionMs();
    Context.Browsing = fShell.FileListShowing();
    Context.SelectedCount = fBrowsing.SelectedRowCount();
    Context.SelectedIsMedia = SelectedRowIsMedia(fBrowsing.SelectedRow());
    // Previous and next go through MoveToPrevNextTrack with trMediaKey, so the choice can tell a
    // key from other reasons.
    switch (::InterceptMediaKey(Code, Context)) {
    case mkaNextTrack:
        MoveToPrevNextTrack(true, trMediaKey);
        break;
    case mkaPreviousTrack:
        MoveToPrevNextTrack(false, trMediaKey);
        break;
    case mkaRestartTrack:
        fSession.RestartTrack();
        break;
    case mkaTogglePlayPause:
        fSession.PlayPause();
        break;
    case mkaNothing:
        break;
    }
}
