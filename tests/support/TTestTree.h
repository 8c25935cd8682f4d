#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files of a test on disk. A tree is described by short items, below a root:
// "a/f=1" is a file with the content "1", "a/l->t" a link to t ("@" stands for the
// root) and "a/d/" a folder. Paths are looked at without following links, as the
// program's own file code does.
namespace TTestTree {

// Creates or replaces the file, making its missing folders; aborts the test program when it cannot.
void Write(const QString &Path, const QByteArray &Bytes);
// The file's bytes, or "<missing>" when it cannot be read.
QByteArray Read(const QString &Path);
// Makes the items below Root, with their missing folders; aborts the test program when it cannot.
void Lay(const QString &Root, const QStringList &Layout);
// Everything below Root as sorted items in the same form; a link's target is
// resolved, with Root written as "@". Content that is not UTF-8 is written in hex after "0x".
QStringList Snapshot(const QString &Root);
bool IsLink(const QString &Path);
// Permission bits, or -1 when Path does not exist.
int ModeOf(const QString &Path);

} // namespace TTestTree
