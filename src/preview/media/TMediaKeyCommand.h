#pragma once

#include "platform/TMediaKeyCode.h"

#include <QtGlobal>

// What the window knows when a media key arrives.
struct TMediaKeyContext
{
    bool MediaAvailable = false;
    bool PlayingOrPaused = false;
    qint64 PositionMs = 0;
    bool Browsing = false;           // the left pane shows the file list
    int SelectedCount = 0;
    bool SelectedIsMedia = false;    // the row at the list's item index is audio or video
};

// What a media key asks for; the window carries it out.
enum TMediaKeyAction { mkaNothing, mkaNextTrack, mkaPreviousTrack, mkaRestartTrack, mkaTogglePlayPause };

TMediaKeyAction InterceptMediaKey(int Code, const TMediaKeyContext &Context);
// The media key of a Qt key, or 0 for any other key.
int MediaKeyCodeOfQtKey(int QtKey);
