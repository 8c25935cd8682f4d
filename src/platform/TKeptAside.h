#pragma once

#include "common/TResult.h"

#include <QByteArray>
#include <QString>

// Keeps the bytes of a damaged file beside it under a name nothing had yet,
// "<name>.damaged-1", "-2" and so on, before the program writes over the file.
// An earlier copy is never replaced: each damage found keeps its own.
class TKeptAside
{
public:
    // KeptName receives the name of the copy on success.
    static TResult Keep(const QString &Path, const QByteArray &Bytes, QString &KeptName);
};
