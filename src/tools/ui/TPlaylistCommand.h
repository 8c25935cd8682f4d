#pragma once

#include "tools/TPlaylistBuilder.h"

#include <QString>

class QWidget;
class TPlaylistFile;

// Playback > "Create M3U Music Playlist": writes the gathered audio and video files
// into a new playlist, or appends them to an existing one.
class TPlaylistCommand
{
public:
    // A new playlist never takes the place of a file; the user chose to replace or append to an existing one.
    enum class TTarget { New, Replace, Append };

    // Items are the checked files in list order; Music is the user's Music folder.
    static void Run(const QList<TPlaylistBuilder::TItem> &Items, const QString &MusicFolder, QWidget *Parent);

    // Writes the playlist at Path; false, after telling the user why, when nothing
    // was written.
    static bool Write(const QList<TPlaylistBuilder::TItem> &Items, const QString &Path, bool Relative,
                      TTarget Target);

    // The playlist written last in this run; the next command starts from it.
    static QString LastPlaylistPath();
    static void ForgetLastPlaylistPath();

private:
    // The lines of the playlist as it will be written; false (after telling the user) when it cannot be.
    static bool Compose(const QList<TPlaylistBuilder::TItem> &Items, const QString &Path, bool Relative,
                        bool Append, TPlaylistFile &Playlist);
};
