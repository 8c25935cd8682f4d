#pragma once

#include "platform/TFileOpResult.h"

#include <QString>

// What a deletion into the trash and its undo need from the trash layer. The
// record of the deletion keeps the item's exact name in the trash, so that the
// undo restores that very item and no other one with the same former path.
class TRecycler
{
public:
    virtual ~TRecycler() = default;

    // Moves Path into the trash and sets TrashName to the item's name there.
    virtual TFileOpResult Recycle(const QString &Path, QString &TrashName) = 0;

    // Puts the item TrashName back at OriginalPath; never replaces anything there.
    virtual TFileOpResult Restore(const QString &OriginalPath, const QString &TrashName) = 0;

    // The last Recycle failed because no trash can take the item at all (read-only
    // volume, no trash folder possible), so deleting it for good is the only way.
    virtual bool LastRecycleImpossible() const { return false; }
};
