#pragma once

#include "platform/TTrashItem.h"

// The outcome of moving an item to the trash.
struct TTrashResult
{
    TTrashItem Item;               // where the item went; valid when Error is empty
    QString Error;                 // "" = success
    bool TrashUnavailable = false; // no trash could take it (read-only volume, no trash folder):
                                   // the caller may offer deleting it for good instead

    bool Ok() const { return Error.isEmpty(); }
};
