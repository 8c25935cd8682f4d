#pragma once

#include "common/TResult.h"

#include <QByteArray>
#include <QString>

// Reads one of the files the program keeps for itself (settings, profile
// database, history). Only a regular file, or a link to one, is read, and only
// up to a size bound: a pipe, a device or a folder at that name is reported at
// once instead of blocking the start-up or reading without end.
class TStoredFile
{
public:
    static constexpr qint64 DefaultLimit = qint64(64) * 1024 * 1024;

    struct TContents
    {
        TResult Result;
        bool Exists = false; // something (a dangling link too) stands at the name
        QByteArray Bytes;
    };

    // A missing file is no failure: it gives no bytes and Exists false.
    static TContents Read(const QString &Path, qint64 Limit = DefaultLimit);
};
