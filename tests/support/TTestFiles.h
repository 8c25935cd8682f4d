#pragma once

#include <QByteArray>
#include <QString>

// Small fixtures on disk: a file with given bytes, and a file's bytes back.
class TTestFiles
{
public:
    // Creates or replaces the file; aborts the test program when it cannot.
    static void Write(const QString &Path, const QByteArray &Bytes);
    // The file's bytes, or "<missing>" when it cannot be read.
    static QByteArray Read(const QString &Path);
};
