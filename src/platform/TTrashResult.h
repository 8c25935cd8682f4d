#pragma once

#include "common/TResult.h"
#include "platform/TTrashItem.h"

// The outcome of moving an item to the trash.
class TTrashResult : public TResult
{
public:
    TTrashResult() = default;
    // Implicit, so that a failure converts: it has no item.
    TTrashResult(const TResult &Result) : TResult(Result) {}

    TTrashItem Item;               // where the item went; valid on success
    bool TrashUnavailable = false; // no trash could take it (read-only volume, no trash folder):
                                   // the caller may offer deleting it for good instead
};
