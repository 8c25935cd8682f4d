#pragma once

#include "platform/TFileStamp.h"
#include "preview/TDecodedPicture.h"

#include <QList>
#include <QString>

#include <optional>

// Pictures decoded ahead of the user, at the size a panel shows them, bounded by
// the memory they take: the one used longest ago goes first. A picture is handed
// out only while its file is unchanged since the decode began and while it was
// decoded for an area at least as large as the one asking. Main thread only.
class TPictureCache
{
public:
    static constexpr qint64 DefaultBudget = 256LL * 1024 * 1024;

    explicit TPictureCache(qint64 Budget = DefaultBudget) : fBudget(Budget) {}

    // What the file at Path is now, to be taken before its decode starts.
    static std::optional<TFileStamp> StampOf(const QString &Path);

    // Keeps Picture of Path, decoded for Wanted (empty: full size) from the file as Stamp found it.
    void Put(const QString &Path, QSize Wanted, const TDecodedPicture &Picture, const std::optional<TFileStamp> &Stamp);
    // The picture of Path for an area of Wanted; a changed file's picture is dropped.
    std::optional<TDecodedPicture> Find(const QString &Path, QSize Wanted);
    bool Contains(const QString &Path) const;
    // Drops the pictures too small for an area of Wanted (the panel grew).
    void DropSmallerThan(QSize Wanted);
    void Clear();

    qint64 Bytes() const { return fBytes; }
    int Count() const { return int(fEntries.size()); }

private:
    struct TEntry
    {
        QString Path;
        QSize Wanted;
        TDecodedPicture Picture;
        TFileStamp Stamp;
    };

    static bool Serves(const TEntry &Entry, QSize Wanted);
    void RemoveAt(qsizetype Index);

    QList<TEntry> fEntries; // the one used last at the end
    qint64 fBudget;
    qint64 fBytes = 0;
};
