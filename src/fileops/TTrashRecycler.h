#pragma once

#include "fileops/TRecycler.h"
#include "platform/TTrash.h"

// Deletions into the user's freedesktop.org trash; the name kept by the record is
// the item's full path in the trash's files/ folder.
class TTrashRecycler final : public TRecycler
{
public:
    explicit TTrashRecycler(TTrash Trash = TTrash()) : fTrash(std::move(Trash)) {}

    TFileOpResult Recycle(const QString &Path, TTrashRecord &Record) override;
    TFileOpResult Restore(const QString &OriginalPath, const TTrashRecord &Record) override;
    bool LastRecycleImpossible() const override { return fLastImpossible; }

private:
    TTrash fTrash;
    bool fLastImpossible = false;
};
