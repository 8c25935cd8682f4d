#pragma once

#include "common/TResult.h"

#include <QString>

// Outcome of one file primitive: a TResult, and what a move did besides.
class TFileOpResult : public TResult
{
public:
    TFileOpResult() = default;
    // Implicit, so that a primitive can return any TResult: it carries no extras.
    TFileOpResult(const TResult &Result) : TResult(Result) {}

    // A move copied the file into place but could not remove the source: the
    // file now exists twice, and the caller must say so.
    bool SourceLeftBehind = false;
    // A move renamed the file itself: the item at the destination is the source,
    // unchanged, not a copy of it.
    bool SameItem = false;

    static TFileOpResult Success() { return {}; }
    // The system's text for Errno, after Context when there is one.
    static TFileOpResult FromErrno(int Errno, const QString &Context = QString());
};
