#pragma once

#include <QString>

// The title tag and the length of an audio file, read through TagLib.
struct TAudioTags
{
    QString Title;
    int Seconds = 0;

    // False when TagLib has no reader for the file (then the caller uses its name).
    static bool Read(const QString &Path, TAudioTags &Tags);
};
