/*
 * Keeps decoded pictures in a list ordered by use, with the most recent at the end, and a running
 * byte total that Put and RemoveAt keep in step with the images held. Put replaces any entry of
 * the same path and then evicts from the front until the total fits the budget. Find hands out an
 * entry only after checking its file stamp and size against the request, and drops it otherwise.
 */
#include "preview/TPictureCache.h"

#include <QFileInfo>

#include <algorithm>

std::optional<TFileStamp> TPictureCache::StampOf(const QString &Path)
{
    // The decoders follow links, so the stamp is of what the link points to.
    const QString Target = QFileInfo(Path).canonicalFilePath();
    return Target.isEmpty() ? std::nullopt : TFileStamp::Of(Target);
}

void TPictureCache::Put(const QString &Path, QSize Wanted, const TDecodedPicture &Picture,
                        const std::optional<TFileStamp> &Stamp)
{
    // A picture larger than the whole budget is refused, because appending it would make the
    // eviction loop empty the cache, the new picture included.
    if (Picture.Image.isNull() || !Stamp || Picture.Image.sizeInBytes() > fBudget)
        return;
    for (qsizetype i = fEntries.size() - 1; i >= 0; --i) {
        if (fEntries[i].Path == Path)
            RemoveAt(i);
    }
    fEntries.append({Path, Wanted, Picture, *Stamp});
    fBytes += Picture.Image.sizeInBytes();
    while (fBytes > fBudget)
        RemoveAt(0);
}

std::optional<TDecodedPicture> TPictureCache::Find(const QString &Path, QSize Wanted)
{
    for (qsizetype i = 0; i < fEntries.size(); ++i) {
        if (fEntries[i].Path != Path)
            continue;
        const std::optional<TFileStamp> Now = StampOf(Path);
        if (!Now || *Now != fEntries[i].Stamp || !Serves(fEntries[i], Wanted)) {
            RemoveAt(i);
            return std::nullopt;
        }
        // A hit moves to the end, so it is evicted last.
        fEntries.move(i, fEntries.size() - 1);
        return fEntries.last().Picture;
    }
    return std::nullopt;
}

bool TPictureCache::Contains(const QString &Path) const
{
    return std::any_of(fEntries.cbegin(), fEntries.cend(), [&](const TEntry &Entry) { return Entry.Path == Path; });
}

void TPictureCache::DropSmallerThan(QSize Wanted)
{
    for (qsizetype i = fEntries.size() - 1; i >= 0; --i) {
        if (!Serves(fEntries[i], Wanted))
            RemoveAt(i);
    }
}

void TPictureCache::Clear()
{
    fEntries.clear();
    fBytes = 0;
}

bool TPictureCache::Serves(const TEntry &Entry, QSize Wanted)
{
    // A full-size decode serves every area; one made for an area serves the areas within it.
    return Entry.Wanted.isEmpty() || (!Wanted.isEmpty() && Entry.Wanted.width() >= Wanted.width()
                                      && Entry.Wanted.height() >= Wanted.height());
}

void TPictureCache::RemoveAt(qsizetype Index)
{
    fBytes -= fEntries[Index].Picture.Image.sizeInBytes();
    fEntries.removeAt(Index);
}
