#pragma once

#include "platform/TTrashExpectation.h"

#include <QString>

// What the record of a deletion into the trash keeps, so that its undo restores
// that very item and no other that later took the same name.
struct TTrashRecord
{
    QString Name; // the item's name in the trash, as the recycler understands it
    TTrashExpectation Expected;
};
