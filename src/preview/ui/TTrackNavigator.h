#pragma once

#include "preview/media/MoveToPrevNextTrack.h"
#include "preview/media/TrackRowsOf.h"

#include <QObject>

class TBrowsingController;
class TMediaSession;
class TPreviewShell;

// Moves the file list's selection to the previous or next track and carries out
// the media keys. The choice itself is MoveToPrevNextTrack's; this class gathers
// what it needs from the list and applies the answer, and the selection handler
// then previews and plays the new row.
class TTrackNavigator : public QObject
{
    Q_OBJECT

public:
    TTrackNavigator(TBrowsingController &Browsing, TMediaSession &Session, const TPreviewShell &Shell,
                    QObject *Parent = nullptr);

    void MoveToPrevNextTrack(bool Forward, TTrackReason Reason);
    // A media key by its code (0xB0 next, 0xB1 previous, 0xB3 play/pause).
    void InterceptMediaKey(int Code);

private:
    TTrackKindOf KindOf() const;
    // The one selected row, or -1.
    int SelectedRow() const;
    bool SelectedRowIsMedia(int Row) const;

    TBrowsingController &fBrowsing;
    TMediaSession &fSession;
    const TPreviewShell &fShell;
};
