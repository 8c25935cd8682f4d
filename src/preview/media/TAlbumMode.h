#pragma once

// The album-mode preference: which kinds of media play on to the next file of the
// folder when a track ends. The ordinals are stored in the settings file.
enum TAlbumMode { amAudio = 0, amVideo = 1, amBoth = 2, amNone = 3 };

// What the preview dispatched last; the ordinals follow the settings' conventions.
enum TMediaKind { mkAudio = 0, mkVideo = 1, mkNoMedia = 3 };
