#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct TAudioTags;

// Turns the gathered files into extended-M3U entries: "#EXTINF:<seconds>,<title>"
// and the file's location, a full path or one relative to the playlist's folder.
class TPlaylistBuilder
{
public:
    enum class TKind { Audio, Video, Other };

    struct TItem
    {
        QString Path;
        TKind Kind = TKind::Other;
    };

    // Reads an audio file's title (its file name when it has none) and length.
    using TTagReader = std::function<TAudioTags(const QString &Path)>;

    struct TResult
    {
        QString Error;      // the message that stops the command; nothing is written then
        QStringList Lines;  // the entries to add
        QStringList LeftOut; // files whose name would break the playlist
    };

    // Root is the playlist's folder with a trailing '/' for relative paths, empty
    // for full paths.
    static TResult Build(const QList<TItem> &Items, const QString &Root, const TTagReader &ReadTags);

    // Whether a playlist's entries are relative (its first entry decides, so that
    // an appended playlist keeps its style); nothing when it has no entries.
    static std::optional<bool> RelativeStyleOf(const QStringList &Lines);

    // The folder of a playlist path with its trailing '/'.
    static QString RootOf(const QString &PlaylistPath);
};
