/*
 * Builds file trees on disk from short text items and reads them back in the same form, so a test
 * can lay out a tree, act on it and compare snapshots as string lists. IsLink and ModeOf use
 * lstat, so they look at a link itself.
 */
#include "support/TTestTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sys/stat.h>

namespace {

bool StatusOf(const QString &Path, struct stat &Status)
{
    return lstat(QFile::encodeName(Path).constData(), &Status) == 0;
}

void MakeFolder(const QString &Path)
{
    if (!QDir().mkpath(Path))
        qFatal("cannot make the folder %s", qPrintable(Path));
}

// Lossless, so that a snapshot tells apart any two contents.
QString ContentText(const QByteArray &Bytes)
{
    // A leading byte order mark is kept in the text rather than dropped; invalid UTF-8 such as
    // bytes FF 00 gives "0xff00".
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString Text = Utf8(Bytes);
    return Utf8.hasError() ? QStringLiteral("0x") + QString::fromLatin1(Bytes.toHex()) : Text;
}

} // namespace

void TTestTree::Write(const QString &Path, const QByteArray &Bytes)
{
    MakeFolder(QFileInfo(Path).path());
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Bytes) != Bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(Path));
}

QByteArray TTestTree::Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

void TTestTree::Lay(const QString &Root, const QStringList &Layout)
{
    for (const QString &Item : Layout) {
        // The path ends at the first marker: a link's target or a file's content may hold the other.
        const qsizetype Equals = Item.indexOf(QLatin1Char('='));
        const qsizetype Arrow = Item.indexOf(QLatin1String("->"));
        // "l->a=b" is a link to "a=b" because the arrow comes first; "f=x->y" is a file holding
        // "x->y".
        const bool Link = Arrow >= 0 && (Equals < 0 || Arrow < Equals);
        const qsizetype End = Link ? Arrow : Equals >= 0 ? Equals : Item.size();
        const QString Path = Root + QLatin1Char('/') + Item.left(End);
        if (Link) {
            QString Target = Item.mid(Arrow + 2);
            // "@/t" becomes Root + "/t".
            if (Target.startsWith(QLatin1Char('@')))
                Target = Root + Target.mid(1);
            MakeFolder(QFileInfo(Path).path());
            if (!QFile::link(Target, Path))
                qFatal("cannot make the link %s", qPrintable(Path));
        } else if (Equals < 0 && Item.endsWith(QLatin1Char('/'))) {
            // Only without '=' does a trailing slash make a folder, so "f=a/" is a file holding
            // "a/".
            MakeFolder(Path);
        } else {
            // No '=' and no trailing slash gives an empty file.
            Write(Path, Equals >= 0 ? Item.mid(Equals + 1).toUtf8() : QByteArray());
        }
    }
}

QStringList TTestTree::Snapshot(const QString &Folder)
{
    // Cleaned so that a trailing slash in Folder neither shifts the relative names nor breaks the
    // "@" prefix match.
    const QString Root = QDir::cleanPath(Folder);
    QStringList Items;
    QDirIterator It(Root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Path = It.next();
        const QFileInfo Info(Path);
        const QString Name = Path.mid(Root.size() + 1);
        if (Info.isSymLink()) {
            // symLinkTarget is absolute; a target inside Root is rewritten with "@", as Lay
            // accepts it.
            QString Target = Info.symLinkTarget();
            if (Target == Root || Target.startsWith(Root + QLatin1Char('/')))
                Target.replace(0, Root.size(), QLatin1Char('@'));
            Items.append(Name + QStringLiteral("->") + Target);
        } else if (Info.isDir()) {
            Items.append(Name + QLatin1Char('/'));
        } else {
            Items.append(Name + QLatin1Char('=') + ContentText(Read(Path)));
        }
    }
    // Sorted so the order of the directory walk does not matter in comparisons.
    Items.sort();
    return Items;
}

bool TTestTree::IsLink(const QString &Path)
{
    struct stat Status;
    return StatusOf(Path, Status) && S_ISLNK(Status.st_mode);
}

int TTestTree::ModeOf(const QString &Path)
{
    struct stat Status;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return StatusOf(Path, Status) ? int(Status.st_mode & 07777) : -1;
}
