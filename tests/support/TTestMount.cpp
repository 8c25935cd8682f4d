/*
 * Mounts with the Linux mount call and detaches in the destructor. A failed mount yields an empty
 * path, which IsMounted reports and the destructor skips; a move empties the source, so only one
 * object unmounts.
 */
#include "support/TTestMount.h"

#include <QFile>

#include <sys/mount.h>

TTestMount TTestMount::Tmpfs(const QString &At)
{
    const bool Mounted = ::mount("tmpfs", QFile::encodeName(At).constData(), "tmpfs", 0, "size=4m,mode=0755") == 0;
    return TTestMount(Mounted ? At : QString());
}

TTestMount TTestMount::Bind(const QString &From, const QString &At)
{
    const bool Mounted = ::mount(QFile::encodeName(From).constData(), QFile::encodeName(At).constData(), nullptr,
                                 MS_BIND, nullptr)
                         == 0;
    return TTestMount(Mounted ? At : QString());
}

TTestMount::TTestMount(TTestMount &&Other) noexcept : fAt(Other.fAt)
{
    Other.fAt.clear();
}

TTestMount::~TTestMount()
{
    if (IsMounted())
        ::umount2(QFile::encodeName(fAt).constData(), MNT_DETACH);
}
