#include "platform/TMountWatcher.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

TMountWatcher::TMountWatcher(QObject *Parent)
    : QObject(Parent)
    , fFd(::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC))
{
    if (!fFd.IsValid())
        return;
    fNotifier = new QSocketNotifier(fFd.Get(), QSocketNotifier::Exception, this);
    connect(fNotifier, &QSocketNotifier::activated, this, &TMountWatcher::Changed);
}

TMountWatcher::~TMountWatcher() = default;

void TMountWatcher::Changed()
{
    // Reading the table to its end is what re-arms the mark on older kernels.
    char Buffer[4096];
    ::lseek(fFd.Get(), 0, SEEK_SET);
    while (::read(fFd.Get(), Buffer, sizeof Buffer) > 0) {
    }
    emit MountsChanged();
}
