#pragma once

// What the preview dispatched last; the ordinals follow the settings' conventions.
enum TMediaKind { mkAudio = 0, mkVideo = 1, mkNoMedia = 3 };
