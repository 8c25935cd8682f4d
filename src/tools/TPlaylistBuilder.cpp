/*
 * Build walks the items in order and skips files that are neither audio nor video. It sets aside
 * paths holding line breaks and, for relative playlists, cuts the Root prefix. Each kept file adds
 * its "#EXTINF" line and its location. RelativeStyleOf reads an existing playlist's style from its
 * first entry, and RootOf gives the folder that Build takes as Root.
 */
#include "tools/TPlaylistBuilder.h"

#include "preview/media/TAudioTags.h"

#include <QFileInfo>

namespace {

bool BreaksLine(const QString &Path)
{
    // A file name holding a line break would split its entry across two lines, so such files go to
    // LeftOut instead.
    return Path.contains(QLatin1Char('\n')) || Path.contains(QLatin1Char('\r'));
}

QString InfoLine(const TPlaylistBuilder::TItem &Item, const TPlaylistBuilder::TTagReader &ReadTags)
{
    TAudioTags Tags;
    // Only audio files have their tags read; a video's title is its file name.
    if (Item.Kind == TPlaylistBuilder::TKind::Audio)
        Tags = ReadTags(Item.Path);
    else
        Tags.Title = QFileInfo(Item.Path).fileName();
    // The title ends its line; a tag holding a line break would start a false entry.
    Tags.Title.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Milliseconds are truncated to whole seconds, so 215900 ms becomes "#EXTINF:215,<title>".
    return QStringLiteral("#EXTINF:") + QString::number(Tags.DurationMs / 1000) + QLatin1Char(',') + Tags.Title;
}

} // namespace

TPlaylistBuilder::TResult TPlaylistBuilder::Build(const QList<TItem> &Items, const QString &Root,
                                                  const TTagReader &ReadTags)
{
    TResult Result;
    for (const TItem &Item : Items) {
        // Files of other kinds are dropped without a note, unlike the ones listed in LeftOut.
        if (Item.Kind == TKind::Other)
            continue;
        if (BreaksLine(Item.Path)) {
            Result.LeftOut.append(Item.Path);
            continue;
        }
        QString Location = Item.Path;
        if (!Root.isEmpty()) {
            // This is a plain string comparison, so any file outside Root stops the whole build.
            // The lines gathered so far still come back with the error.
            if (!Item.Path.startsWith(Root)) {
                Result.Error = QStringLiteral("You have placed the playlist outside of the directory structure where "
                                              "the music files are contained. Cannot continue.");
                return Result;
            }
            // With Root "/music/", the path "/music/a/b.mp3" becomes "a/b.mp3".
            Location = Item.Path.mid(Root.size());
            if (Location.trimmed().isEmpty()) {
                Result.Error = QStringLiteral("Something went wrong. Can't find relative path of filename");
                return Result;
            }
            // Players take a line that starts with "#" for a comment.
            if (Location.startsWith(QLatin1Char('#')))
                Location.prepend(QStringLiteral("./"));
        }
        // The info line always comes directly before its location, as extended M3U expects.
        Result.Lines << InfoLine(Item, ReadTags) << Location;
    }
    return Result;
}

std::optional<bool> TPlaylistBuilder::RelativeStyleOf(const QStringList &Lines)
{
    for (const QString &Line : Lines) {
        // Blank lines and "#" lines are skipped. A first entry starting with "/" or holding "://",
        // as a URL does, marks full paths.
        if (!Line.trimmed().isEmpty() && !Line.startsWith(QLatin1Char('#')))
            return !Line.startsWith(QLatin1Char('/')) && !Line.contains(QStringLiteral("://"));
    }
    return std::nullopt;
}

QString TPlaylistBuilder::RootOf(const QString &PlaylistPath)
{
    const int Slash = PlaylistPath.lastIndexOf(QLatin1Char('/'));
    // "/music/list.m3u" gives "/music/", and a path without a slash gives an empty root.
    return Slash < 0 ? QString() : PlaylistPath.left(Slash + 1);
}
