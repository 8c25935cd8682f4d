/*
 * A preview shell without a window: a test sets its public fields and each query returns the
 * matching one. Types come from TypeOf and are etNotSet when it is empty. The track kind is taken
 * from the type of the path's last dot-separated part, upper-cased. ConfirmLargeUtf16Load counts
 * how often it was asked.
 */
#pragma once

#include "preview/TPreviewShell.h"

#include <functional>

// A shell for preview objects without a window: plain answers a test sets, and
// the extension types from TypeOf (etNotSet when it is empty).
class TFakePreviewShell : public TPreviewShell
{
public:
    bool Started = true;
    bool ListShowing = true;
    int Row = -1;
    QString ItemPath;
    TPreviewSettings Preferences;
    bool Wrap = false;
    bool Dark = false;
    TAlbumMode Album = amNone;
    bool Repeat = false;
    bool Active = true;
    std::function<TExtType(const QString &Extension)> TypeOf;
    bool LoadLargeUtf16 = true;
    // Mutable so that the const confirmation method can count its calls.
    mutable int Utf16Questions = 0;

    bool StartupFinished() const override { return Started; }
    bool FileListShowing() const override { return ListShowing; }
    int CurrentRow() const override { return Row; }
    QString CurrentItemPath() const override { return ItemPath; }
    TPreviewSettings Settings() const override { return Preferences; }
    bool WordWrap() const override { return Wrap; }
    bool DarkMode() const override { return Dark; }
    TAlbumMode AlbumMode() const override { return Album; }
    bool RepeatMedia() const override { return Repeat; }
    TExtType ExtTypeOf(const QString &Extension) const override { return TypeOf ? TypeOf(Extension) : etNotSet; }
    TTrackRowKind TrackKindOf(const QString &Path) const override
    {
        // For "clip.mp3" the type of "MP3" is looked up; etAudio and etVideo map to their track
        // kinds and every other type to trOther.
        const TExtType Type = ExtTypeOf(Path.section(QLatin1Char('.'), -1).toUpper());
        return Type == etAudio ? trAudio : Type == etVideo ? trVideo : trOther;
    }
    bool AppActive() const override { return Active; }
    bool ConfirmLargeUtf16Load() const override
    {
        ++Utf16Questions;
        return LoadLargeUtf16;
    }
};
