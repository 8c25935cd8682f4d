#pragma once

#include "common/TExtType.h"
#include "preview/TPreviewDispatch.h"
#include "preview/media/MoveToPrevNextTrack.h"

#include <QString>

// What the preview asks of the program around it: the state of the window and
// of the file list, the preferences and the extension catalog. The main window
// answers; a preview object cannot be built without one.
class TPreviewShell
{
public:
    virtual ~TPreviewShell() = default;

    virtual bool StartupFinished() const = 0;
    // The left area shows the file list (not a picker or the profile editor).
    virtual bool FileListShowing() const = 0;
    // The file list's current row, -1 for none; a preview for another row is stale.
    virtual int CurrentRow() const = 0;
    // The path of the file list's current row; empty when there is none.
    virtual QString CurrentItemPath() const = 0;

    // The preferences; the preview knows the media player and LibreOffice itself.
    virtual TPreviewSettings Settings() const = 0;
    virtual bool WordWrap() const = 0;
    virtual bool DarkMode() const = 0;
    virtual TAlbumMode AlbumMode() const = 0;
    virtual bool RepeatMedia() const = 0;

    // The catalog's type of an upper-case extension (etNotSet when unknown).
    virtual TExtType ExtTypeOf(const QString &Extension) const = 0;
    // What a file is for the next track, by its path.
    virtual TTrackRowKind TrackKindOf(const QString &Path) const = 0;
    // Whether the program is the active one; a media key pressed elsewhere moves only to playable rows.
    virtual bool AppActive() const = 0;

    // The large UTF-16 file question; true to load.
    virtual bool ConfirmLargeUtf16Load() const = 0;
};
