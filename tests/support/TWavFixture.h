#pragma once

#include <QString>

// Writes small PCM WAV files that libvlc and TagLib both read, so that media tests
// need no sample files.
class TWavFixture
{
public:
    // A quiet tone of the given length, 8 kHz mono 16-bit; aborts when it cannot write.
    static QString Write(const QString &Path, int DurationMs);
};
