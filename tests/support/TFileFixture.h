#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// File helpers for tests that build and inspect folder trees; paths are looked at
// without following links, as the program's own file code does.
namespace TFileFixture {

// Writes the file through TTestFiles, making its missing folders first.
void WriteFile(const QString &Path, const QByteArray &Content);
bool IsLink(const QString &Path);
// Permission bits, or -1 when Path does not exist.
int ModeOf(const QString &Path);
// Every file below Folder with its bytes, keyed by relative path.
QMap<QString, QByteArray> Snapshot(const QString &Folder);

} // namespace TFileFixture
