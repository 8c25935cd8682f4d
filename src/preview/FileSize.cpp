/*
 * Measures a directory entry with lstat and turns byte counts into the panels' size text, dividing
 * by 1024 until the value fits a unit, up to terabytes.
 */
#include "preview/FileSize.h"

#include "common/TTrace.h"

#include <QFile>
#include <QLocale>

#include <sys/stat.h>

qint64 FileSize(const QString &Path)
{
    TRACK_ROUTINE("FileSize");
    if (Path.isEmpty())
        return -1;
    struct stat Entry {};
    if (::lstat(QFile::encodeName(Path).constData(), &Entry) != 0)
        return -1;
    return static_cast<qint64>(Entry.st_size);
}

QString HumanReadableFileSize(const QString &FileName, qint64 Size)
{
    TRACK_ROUTINE("HumanReadableFileSize");
    // A Size of 0 or below counts as unknown, so the file is measured instead; a missing file
    // gives -1 and so "Empty".
    return FormatByteCount(Size >= 1 ? Size : FileSize(FileName));
}

QString FormatByteCount(qint64 Value)
{
    if (Value < 0)
        return QStringLiteral("Empty");
    if (Value < 1024)
        return QString::number(Value) + QStringLiteral(" bytes");

    static const char *const Units[] = {" KB", " MB", " GB", " TB"};
    double Quotient = static_cast<double>(Value) / 1024.0;
    int Unit = 0;
    // For 5242880: Quotient starts at 5120, the limit 1048576 is reached once, so the text is
    // "5.00 MB"; Unit stops at 3, so anything larger stays in TB.
    for (qint64 Limit = qint64(1) << 20; Unit < 3 && Value >= Limit; Limit <<= 10) {
        Quotient /= 1024.0;
        ++Unit;
    }
    // Built by hand: QLocale::toString would add group separators in many locales.
    QString Number = QString::number(Quotient, 'f', 2);
    Number.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return Number + QLatin1String(Units[Unit]);
}
