#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs of the test's own, mounted in a fresh temporary folder: "another
// file system" for moves, a disk that fills up, a folder that turns read-only.
// Mounting needs privileges; when it is not allowed IsMounted() is false and the
// test skips with SkipReason().
class TScratchFileSystem
{
public:
    explicit TScratchFileSystem(qint64 SizeBytes = 64 << 20);
    ~TScratchFileSystem();
    TScratchFileSystem(const TScratchFileSystem &) = delete;
    TScratchFileSystem &operator=(const TScratchFileSystem &) = delete;

    bool IsMounted() const { return fMounted; }
    QString Path() const { return fDir.path(); }
    bool MakeReadOnly();

    static const char *SkipReason() { return "cannot mount a tmpfs here (needs privileges)"; }

private:
    QTemporaryDir fDir;
    bool fMounted = false;
};
