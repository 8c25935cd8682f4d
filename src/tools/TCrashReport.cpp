/*
 * Compose builds a report's text: the error, the trace entries one per line, then Footer with the
 * product version and the platform. Write stores that text in a new owner-only file named by the
 * crash moment, numbering further files made within the same second.
 */
#include "tools/TCrashReport.h"

#include "tools/TPlatformDescription.h"
#include "tools/TVersionInfo.h"

#include <QFile>

namespace {

constexpr int MaxReportsPerSecond = 100;

} // namespace

QString TCrashReport::Compose(const QString &ErrorText, const QStringList &Trace)
{
    QString Text = ErrorText + QStringLiteral("\n\nStack trace (in reverse order):\n\n");
    for (const QString &Entry : Trace)
        Text += Entry + QLatin1Char('\n');
    return Text + Footer();
}

QString TCrashReport::Footer()
{
    return QStringLiteral("\n\nProduct version: ") + TVersionInfo::ProductVersion() + QStringLiteral("\nPlatform: ")
        + TPlatformDescription::SystemDescription() + QLatin1Char('\n');
}

QString TCrashReport::Write(const QString &Folder, const QString &Report, const QDateTime &Moment)
{
    if (Folder.isEmpty())
        return QString();
    const QString Stem = Folder + FilePrefix + Moment.toString(TimeFormat);
    // The first report of a second is named "<prefix>yyyyMMdd-HHmmss.txt", and later ones get "-2"
    // up to "-100". When all those names exist, nothing is written and the path is empty.
    for (int Number = 1; Number <= MaxReportsPerSecond; ++Number) {
        const QString Path = Stem + (Number > 1 ? QStringLiteral("-%1").arg(Number) : QString()) + QStringLiteral(".txt");
        QFile File(Path);
        // A report may quote names of the user's files: nobody else reads it.
        if (!File.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // NewOnly refuses an existing name, so only that case moves on to the next number. Any
            // other open failure ends the attempt.
            if (File.exists())
                continue;
            return QString();
        }
        const QByteArray Bytes = Report.toUtf8();
        const bool Written = File.write(Bytes) == Bytes.size() && File.flush();
        File.close();
        if (Written)
            return Path;
        // A short write or failed flush removes the file, so the name never holds a truncated
        // report.
        File.remove();
        return QString();
    }
    return QString();
}
