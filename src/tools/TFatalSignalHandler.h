#pragma once

#include <QDateTime>
#include <QString>

// Writes a crash report when the process receives a fatal signal (a segmentation
// fault, a bus error, an illegal instruction, a floating-point trap, an abort),
// then lets the signal end the process as it would have. Everything the handler
// needs is prepared at installation, so that it only calls async-signal-safe
// functions: clock_gettime, getpid, open, write, close, sigaction and raise. The
// report is named by the time of the crash and the process id, readable by the
// user alone, and left out when the run already wrote its quota of reports.
class TFatalSignalHandler
{
public:
    // Installs the handler; reports go to Folder (with a trailing '/'). False when
    // the folder's path is too long.
    static bool Install(const QString &Folder);
    // Puts the default actions back (a report was written another way and the
    // process is about to abort).
    static void Uninstall();
    // How many more report files this run may write.
    static void SetReportsLeft(int Count);
    // The name of the report a signal at Moment writes in the process Pid, without the folder.
    static QString ReportName(const QDateTime &Moment, qint64 Pid);
};
