#pragma once

#include "fileops/TRecycler.h"

#include <QString>

// A trash of the test's own: items go into a hidden folder of the fixture under
// a numbered name, and come back without replacing anything.
class TFolderRecycler final : public TRecycler
{
public:
    explicit TFolderRecycler(const QString &Folder) : fFolder(Folder) {}
    TFileOpResult Recycle(const QString &Path, TTrashRecord &Record) override;
    TFileOpResult Restore(const QString &OriginalPath, const TTrashRecord &Record) override;
    QString Folder() const { return fFolder; }

private:
    QString fFolder;
    int fNext = 1;
};
