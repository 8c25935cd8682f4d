#pragma once

#include <QString>
#include <QtGlobal>

// The converted PDFs kept for office documents seen before. The cache stays
// below a size limit: when it grows beyond, the PDFs used longest ago go first.
// A PDF counts as used when it was made or shown from the cache (its
// modification time).
class TOfficeCache
{
public:
    static constexpr qint64 LimitBytes = qint64(256) * 1024 * 1024;

    // Marks a cached PDF as just used.
    static void Touch(const QString &Pdf);
    // Removes the oldest PDFs of Folder until the rest fit in Limit.
    static void Prune(const QString &Folder, qint64 Limit = LimitBytes);
};
