#pragma once

#include <QString>

// Whether a typed playlist path can be used: an ".m3u" file in an existing folder,
// given with its full path. Returns the message for the first failure, empty when
// the path is acceptable.
QString CheckPlaylistName(const QString &Path);

// The typed text as a path: trimmed and stripped of surrounding quote characters.
QString CleanPlaylistName(const QString &Typed);
