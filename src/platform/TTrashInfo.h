#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The contents of one .trashinfo file: where the item came from and when it was
// trashed. Paths are kept as the file system's bytes, percent-encoded in the file.
class TTrashInfo
{
public:
    QByteArray Path;          // decoded; absolute, or relative to the volume's top folder
    QDateTime DeletionDate;   // local time; invalid when the file has none we can read

    QByteArray Format() const;

    // Reads the [Trash Info] group. Returns an error text for a file without a Path
    // or with a Path we must not act on ("" = success).
    static QString Parse(const QByteArray &Content, TTrashInfo &Info);

    // Checks Path before anything is put back there: no NUL, no "..", and absolute
    // unless RelativeAllowed.
    QString CheckPath(bool RelativeAllowed) const;
};
