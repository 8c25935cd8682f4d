#pragma once

// The media keys, by the key codes that the window and the session-bus service
// both turn them into.
enum TMediaKeyCode { mkcNextTrack = 0xB0, mkcPreviousTrack = 0xB1, mkcPlayPause = 0xB3 };
