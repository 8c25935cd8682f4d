#pragma once

#include "platform/TMountTable.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A folder on a file system other than the test's home (tmpfs under /dev/shm),
// presented to the trash as the top folder of a volume of its own, so that volume
// trashes are made inside it and nowhere else.
class TScratchVolume
{
public:
    TScratchVolume();

    // Empty when there is a second file system; otherwise why tests must skip.
    const QString &Unavailable() const { return fUnavailable; }
    QString Path() const { return fDir ? fDir->path() : QString(); }

    // A mount table that lists only this volume.
    TMountTable Mounts() const;

private:
    std::unique_ptr<QTemporaryDir> fDir;
    QString fUnavailable;
};
