#pragma once

#include "support/TScratchFileSystem.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A folder on another file system than the test's temporary home: a tmpfs of the
// test's own when it may mount, otherwise a folder in /dev/shm when that is a
// separate file system. Path() is empty when neither is available.
class TOtherFileSystem
{
public:
    TOtherFileSystem();

    QString Path() const;
    static const char *SkipReason() { return "no second file system (cannot mount, no separate /dev/shm)"; }

private:
    TScratchFileSystem fScratch;
    std::unique_ptr<QTemporaryDir> fShared;
};
