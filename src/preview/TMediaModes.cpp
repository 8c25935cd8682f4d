/*
 * Maps the album-mode preference onto the caption and the repeat decision; the constants follow
 * the preference's values.
 */
#include "preview/TMediaModes.h"

namespace {
constexpr int AlbumAudio = 0;
constexpr int AlbumVideo = 1;
constexpr int AlbumBoth = 2;
constexpr int AlbumNone = 3;
} // namespace

QString TMediaModes::MusicModeCaption() const
{
    QString Caption = AlbumMode == AlbumNone ? QStringLiteral("Track Mode") : QStringLiteral("Album Mode");
    if (Repeat)
        Caption += QStringLiteral(" - Repeating");
    return Caption;
}

bool TMediaModes::ListRepeats(bool Video) const
{
    // Example: AlbumMode 1 with Video true is album mode, so the list never repeats; with Video
    // false it repeats when Repeat is set.
    const bool AlbumForKind = AlbumMode == AlbumBoth || AlbumMode == (Video ? AlbumVideo : AlbumAudio);
    return !AlbumForKind && Repeat;
}
