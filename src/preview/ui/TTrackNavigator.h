#pragma once

#include "preview/media/MoveToPrevNextTrack.h"
#include "profiles/TExtType.h"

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
        std::function<TExtType(const QString &Extension)> TypeOf = [](const QString &) { return etNotSet; };
        std::function<TAlbumMode()> AlbumMode = [] { return amNone; };
        std::function<bool()> Repeat = [] { return false; };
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
