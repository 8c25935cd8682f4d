#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Small file helpers for tests that build and inspect folder trees. Paths are
// looked at without following links, as the program's own file code does.
namespace TFileFixture {

// Writes Content to Path, making missing folders; fails the running test on error.
void WriteFile(const QString &Path, const QByteArray &Content);
// The file's bytes, or "<unreadable>".
QByteArray ReadFile(const QString &Path);
bool Exists(const QString &Path);
bool IsLink(const QString &Path);
// Permission bits, or -1 when Path does not exist.
int ModeOf(const QString &Path);
// Every file below Folder with its bytes, keyed by relative path.
QMap<QString, QByteArray> Snapshot(const QString &Folder);

} // namespace TFileFixture
