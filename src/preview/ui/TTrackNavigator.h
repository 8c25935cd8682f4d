#pragma once

#include "preview/media/MoveToPrevNextTrack.h"
#include "preview/media/TrackRowsOf.h"

#include <QObject>

#include <functional>

class TBrowsingController;
class TMediaSession;

// Moves the file list's selection to the previous or next track and carries out
// the media keys. The choice itself is MoveToPrevNextTrack's; this class gathers
// what it needs from the list and applies the answer, and the selection handler
// then previews and plays the new row.
class TTrackNavigator : public QObject
{
    Q_OBJECT

public:
    struct THooks
    {
        std::function<bool()> Browsing = [] { return true; };
        TTrackKindOf KindOf = [](const QString &) { return trOther; };
        std::function<TAlbumMode()> AlbumMode = [] { return amNone; };
        std::function<bool()> Repeat = [] { return false; };
        // Whether the program is the active one; a key pressed elsewhere moves only to playable rows.
        std::function<bool()> AppActive;
    };

    TTrackNavigator(TBrowsingController &Browsing, TMediaSession &Session, QObject *Parent = nullptr);

    THooks &Hooks() { return fHooks; }

    void MoveToPrevNextTrack(bool Forward, TTrackReason Reason);
    // A media key by its code (0xB0 next, 0xB1 previous, 0xB3 play/pause).
    void InterceptMediaKey(int Code);

private:
    // The one selected row, or -1.
    int SelectedRow() const;
    bool SelectedRowIsMedia(int Row) const;

    TBrowsingController &fBrowsing;
    TMediaSession &fSession;
    THooks fHooks;
};
