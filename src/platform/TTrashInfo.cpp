/*
 * Writes and reads the text of a .trashinfo file and checks the path it records. Format writes a
 * [Trash Info] group holding a percent-encoded Path and a DeletionDate without a time zone. Parse
 * reads only keys inside that group and fails when no non-empty Path is found.
 */
#include "platform/TTrashInfo.h"

#include <QList>

namespace {
const char Group[] = "[Trash Info]";
const char DateFormat[] = "yyyy-MM-ddThh:mm:ss";
} // namespace

QByteArray TTrashInfo::Format() const
{
    // Every byte except "/" that is not an unreserved character is percent-encoded, so spaces, "="
    // and newlines cannot break the key=value lines.
    return QByteArray(Group) + "\nPath=" + Path.toPercentEncoding("/") + "\nDeletionDate="
           + DeletionDate.toString(QLatin1String(DateFormat)).toLatin1() + '\n';
}

QString TTrashInfo::Parse(const QByteArray &Content, TTrashInfo &Info)
{
    Info = TTrashInfo();
    bool InGroup = false;
    bool HasPath = false;
    // CRLF line ends are accepted. A later group header ends the [Trash Info] group, and lines
    // outside the group are ignored.
    for (QByteArray Line : Content.split('\n')) {
        if (Line.endsWith('\r'))
            Line.chop(1);
        if (Line.startsWith('[')) {
            InGroup = Line == Group;
            continue;
        }
        if (!InGroup)
            continue;
        // The first Path wins and later ones are ignored. For DeletionDate the last line wins, and
        // an unreadable date leaves it invalid.
        if (Line.startsWith("Path=") && !HasPath) {
            Info.Path = QByteArray::fromPercentEncoding(Line.mid(5));
            HasPath = true;
        } else if (Line.startsWith("DeletionDate=")) {
            Info.DeletionDate = QDateTime::fromString(QString::fromLatin1(Line.mid(13)), Qt::ISODate);
        }
    }
    if (!HasPath || Info.Path.isEmpty())
        return QStringLiteral("The trash information file names no original path.");
    return QString();
}

QString TTrashInfo::CheckPath(bool RelativeAllowed) const
{
    if (Path.contains('\0'))
        return QStringLiteral("The original path in the trash information contains a NUL character.");
    if (!RelativeAllowed && !Path.startsWith('/'))
        return QStringLiteral("The original path in the trash information is not absolute.");
    // Only a whole ".." component is refused: "a..b/c" passes, while "a/../c" fails.
    if (Path.split('/').contains(".."))
        return QStringLiteral("The original path in the trash information contains \"..\".");
    return QString();
}
