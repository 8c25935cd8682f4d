#pragma once

// The media library can embed video only in an X11 window. Under Wayland the
// program therefore asks Qt for its xcb platform (XWayland), unless the user chose
// a platform. Call before the application object is made.
namespace TVideoPlatform {
void PreferXcbUnderWayland();
}
