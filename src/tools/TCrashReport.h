#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The text and the file of a crash report. A report carries only the error text,
// the trace, the version and the platform: never file contents or settings.
class TCrashReport
{
public:
    static inline const QString FilePrefix = QStringLiteral("Tidymoor_CrashReport_");

    // The error, "Stack trace (in reverse order):" with the entries innermost first,
    // "Product version: a.b.c.d" and the platform.
    static QString Compose(const QString &ErrorText, const QStringList &Trace);

    // The lines after the trace; the fatal-signal handler writes them too.
    static QString Footer();

    // The file name's part that tells when the crash happened.
    static inline const QString TimeFormat = QStringLiteral("yyyyMMdd-HHmmss");

    // Writes Report as a new file in Folder, readable by the user alone, named by
    // Moment (never replacing an earlier report), and returns its path; an empty
    // path when it could not be written.
    static QString Write(const QString &Folder, const QString &Report, const QDateTime &Moment);
};
