/*
 * Gathers a file's creation, modification and access times as locale-formatted text for the
 * information panel.
 */
#include "preview/TFileTimes.h"

#include <QFileInfo>
#include <QLocale>

bool TFileTimes::Read(const QString &Path, TFileTimes &Times)
{
    const QFileInfo Info(Path);
    // The fields are left untouched when the path does not exist.
    if (!Info.exists())
        return false;
    // An invalid birth time formats as an empty string.
    Times.Created = Format(Info.birthTime());
    Times.Modified = Format(Info.lastModified());
    Times.Accessed = Format(Info.lastRead());
    return true;
}

QString TFileTimes::Format(const QDateTime &Moment)
{
    if (!Moment.isValid())
        return QString();
    const QLocale Locale;
    const QString Date = Locale.toString(Moment.date(), QLocale::ShortFormat);
    // Exact midnight shows the date alone.
    if (Moment.time() == QTime(0, 0))
        return Date;
    // The long time format without its time zone, which the panel does not need.
    QString TimeFormat = Locale.timeFormat(QLocale::LongFormat);
    // Removes the time-zone letter from the locale's long format, keeping seconds.
    TimeFormat.remove(QLatin1Char('t'));
    return Date + QLatin1Char(' ') + Locale.toString(Moment.time(), TimeFormat.trimmed());
}
