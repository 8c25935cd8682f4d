#pragma once

#include <QString>

#include <sys/types.h>

// Whether the shown folder is still the one that was shown: after a change of the
// mounts its drive may be gone (the mount point left behind is another, empty folder).
class TFolderPresence
{
public:
    enum TState { fpSame, fpCovered, fpGone };

    void Remember(const QString &Folder);
    // fpCovered: another drive was mounted over it; fpGone: its drive went, or it did.
    TState Check() const;

private:
    QString fFolder;
    dev_t fDevice = 0;
    bool fKnown = false;
};
