#pragma once

#include <QString>

// How audio and video play on, from the album-mode preference (0 Audio, 1 Video,
// 2 Both, 3 None) and the "Repeat Media" check mark.
class TMediaModes
{
public:
    int AlbumMode = 3;
    bool Repeat = false;

    // The mode line of the audio preview.
    QString MusicModeCaption() const;
    // Whether the media list repeats the one item instead of playing on through
    // the folder: album mode for the kind of media always plays on.
    bool ListRepeats(bool Video) const;
};
