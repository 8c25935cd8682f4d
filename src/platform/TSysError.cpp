#include "platform/TSysError.h"

#include <cstring>

QString TSysError::Text(int Errno)
{
    // The GNU strerror_r returns a pointer that may or may not be the buffer.
    char Buffer[256] = {};
    const char *Message = strerror_r(Errno, Buffer, sizeof Buffer);
    if (!Message || !*Message)
        return QStringLiteral("System error %1").arg(Errno);
    return QString::fromLocal8Bit(Message);
}
