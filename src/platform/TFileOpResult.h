#pragma once

#include <QString>

// Outcome of one file primitive: the system error number and a text for the
// user, both empty on success.
struct TFileOpResult
{
    int Error = 0;
    QString Text;
    // A move copied the file into place but could not remove the source: the
    // file now exists twice, and the caller must say so.
    bool SourceLeftBehind = false;
    // A move renamed the file itself: the item at the destination is the source,
    // unchanged, not a copy of it.
    bool SameItem = false;

    bool Ok() const { return Error == 0; }

    static TFileOpResult Success() { return {}; }
    static TFileOpResult Failure(int Error, const QString &Context = QString());
};
