/*
 * Each helper opens the file for one whole-file operation; a write fails when the open fails or
 * fewer bytes are written than given.
 */
#include "support/TTestFiles.h"

#include <QFile>

void TTestFiles::Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Bytes) != Bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(Path));
}

QByteArray TTestFiles::Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}
