/*
 * Turns Qt media keys into the program's key codes, and decides from the window's state what each
 * code asks for.
 */
#include "preview/media/TMediaKeyCommand.h"

#include "preview/media/MoveToPrevNextTrack.h"

#include <Qt>

TMediaKeyAction InterceptMediaKey(int Code, const TMediaKeyContext &Context)
{
    switch (Code) {
    case mkcNextTrack:
        return mkaNextTrack;
    case mkcPreviousTrack:
        // Going back restarts only with media loaded, playing or paused, and more than 1.5 s in.
        return Context.MediaAvailable && SkipBackRestarts(Context.PlayingOrPaused, Context.PositionMs)
            ? mkaRestartTrack
            : mkaPreviousTrack;
    case mkcPlayPause:
        // Play/pause acts only while browsing with exactly one selected row holding media.
        return Context.Browsing && Context.SelectedCount == 1 && Context.SelectedIsMedia ? mkaTogglePlayPause
                                                                                          : mkaNothing;
    default:
        return mkaNothing;
    }
}

int MediaKeyCodeOfQtKey(int QtKey)
{
    switch (QtKey) {
    case Qt::Key_MediaNext:
        return mkcNextTrack;
    case Qt::Key_MediaPrevious:
        return mkcPreviousTrack;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
        return mkcPlayPause;
    default:
        // Any code not listed in InterceptMediaKey reaches its default branch and does nothing.
        return 0;
    }
}
