#pragma once

#include <QString>

#include <vector>

// One row of the file list as the lister reads it from the directory.
struct TFileEntry
{
    QString Name;
    qint64 Size = 0;
    qint64 ModifiedSecs = 0; // seconds since the epoch
    bool IsFolder = false;   // a folder, or a link to one
    bool IsLink = false;
    bool Checked = false;
};

using TFileEntries = std::vector<TFileEntry>;

// The order of the list: folders first, then names in natural order ("file2" before
// "file10"), case-insensitive, with an exact comparison as the last tie-breaker so
// that the order is total.
struct TFileNameOrder
{
    bool operator()(const TFileEntry &A, const TFileEntry &B) const;
    static int CompareNames(const QString &A, const QString &B);
};
