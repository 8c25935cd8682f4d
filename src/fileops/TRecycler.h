#pragma once

#include "fileops/TTrashRecord.h"
#include "platform/TFileOpResult.h"

#include <QString>

// What a deletion into the trash and its undo need from the trash layer. The
// record of the deletion keeps the item's exact name in the trash, so that the
// undo restores that very item and no other one with the same former path.
class TRecycler
{
public:
    virtual ~TRecycler() = default;

    // Moves Path into the trash and fills Record with what identifies the item there.
    virtual TFileOpResult Recycle(const QString &Path, TTrashRecord &Record) = 0;

    // Puts the item of Record back at OriginalPath; never replaces anything there,
    // and restores nothing when the item in the trash is no longer the one recorded.
    virtual TFileOpResult Restore(const QString &OriginalPath, const TTrashRecord &Record) = 0;

    // The last Recycle failed because no trash can take the item at all (read-only
    // volume, no trash folder possible), so deleting it for good is the only way.
    virtual bool LastRecycleImpossible() const { return false; }
};
