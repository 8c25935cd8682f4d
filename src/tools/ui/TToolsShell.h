#pragma once

#include "tools/TPlaylistBuilder.h"

#include <QList>

// What the tools ask of the main window.
class TToolsShell
{
public:
    virtual ~TToolsShell() = default;
    // True while a dialog is open or a batch of file work runs: no document opens then.
    virtual bool Busy() const = 0;
    // The checked audio and video files for a playlist; empty (after telling the user) when none.
    virtual QList<TPlaylistBuilder::TItem> GatherPlaylistItems() = 0;
};
