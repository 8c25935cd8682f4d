/*
 * Mounts a size-limited tmpfs on a fresh temporary folder and unmounts it on destruction.
 * MakeReadOnly remounts it read-only; it and IsMounted report false when the mount failed.
 */
#include "support/TScratchFileSystem.h"

#include <QFile>

#include <sys/mount.h>

TScratchFileSystem::TScratchFileSystem(qint64 SizeBytes)
{
    // The default size 64 << 20 gives "size=67108864,mode=0755".
    const QByteArray Options = "size=" + QByteArray::number(SizeBytes) + ",mode=0755";
    fMounted = fDir.isValid()
               && ::mount("tmpfs", QFile::encodeName(fDir.path()).constData(), "tmpfs", 0,
                          Options.constData())
                      == 0;
}

TScratchFileSystem::~TScratchFileSystem()
{
    if (fMounted)
        ::umount2(QFile::encodeName(fDir.path()).constData(), MNT_DETACH);
}

bool TScratchFileSystem::MakeReadOnly()
{
    return fMounted
           && ::mount(nullptr, QFile::encodeName(fDir.path()).constData(), nullptr,
                      MS_REMOUNT | MS_RDONLY, nullptr)
                  == 0;
}
