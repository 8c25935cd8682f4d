#pragma once

#include <QString>

// Writes a crash report when the process receives a fatal signal (a segmentation
// fault, a bus error, an illegal instruction, a floating-point trap, an abort),
// then lets the signal end the process as it would have. Everything the handler
// needs is prepared at installation, so that it only calls async-signal-safe
// functions: open, write, close, sigaction and raise.
class TFatalSignalHandler
{
public:
    // Installs the handler; reports go to ReportPath. False when the path is too long.
    static bool Install(const QString &ReportPath);
    // Puts the default actions back (a report was written another way and the
    // process is about to abort).
    static void Uninstall();
    // The report file a signal will write, for a folder and the current process.
    static QString ReportPathIn(const QString &Folder);
};
