/*
 * Puts bytes in a memfd, replacing any earlier one, and names them by a /proc path of this
 * process.
 */
#include "platform/TMemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

TMemoryFile::~TMemoryFile()
{
    Close();
}

bool TMemoryFile::Fill(const char *Name, const QByteArray &Bytes)
{
    Close();
    fFd = ::memfd_create(Name, MFD_CLOEXEC);
    if (fFd < 0)
        return false;
    qsizetype Written = 0;
    // A write may take fewer bytes than asked, so the loop resumes from where it stopped; a
    // failure closes the descriptor, which leaves Path() empty.
    while (Written < Bytes.size()) {
        const ssize_t Now = ::write(fFd, Bytes.constData() + Written, size_t(Bytes.size() - Written));
        if (Now <= 0) {
            Close();
            return false;
        }
        Written += Now;
    }
    return true;
}

QString TMemoryFile::Path() const
{
    return fFd < 0 ? QString() : QStringLiteral("/proc/self/fd/%1").arg(fFd);
}

void TMemoryFile::Close()
{
    if (fFd >= 0)
        ::close(fFd);
    fFd = -1;
}
