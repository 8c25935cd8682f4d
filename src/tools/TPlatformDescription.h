#pragma once

#include <QString>

// How the program describes itself and the system it runs on, for the document
// header and the crash report.
class TPlatformDescription
{
public:
    // "64" on a 64-bit build.
    static QString AppBitness();
    // The distribution's pretty name and the kernel, e.g. "Debian GNU/Linux 12 (bookworm), Linux kernel 6.1.0".
    static QString SystemDescription();
    // "Tidymoor is a 64-bit app, running on <system>\nThe app version is a.b.c.d\n".
    static QString AppHeader();
};
