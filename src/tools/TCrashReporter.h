#pragma once

#include <QString>

#include <functional>

// The program's crash reporter. An error that reaches the top of the main thread
// stops playback, takes the trace stack, writes the report to a file in the data
// folder and shows it in a message box. An exception that escapes everything
// (std::terminate) only writes its report (and says it on stderr) before the
// process aborts: no dialog, no event loop in a dying program. A fatal signal
// leaves a report file through the signal handler. Files are named by the time
// of the crash and capped per run (TCrashReportQuota); the message box shows
// also when the file was left out.
class TCrashReporter
{
public:
    struct TSetup
    {
        QString ReportFolder; // with a trailing '/'
        // Stops media playback before the report is shown.
        std::function<void()> StopPlayback;
    };

    // Installs the terminate handler, and the fatal-signal handler once there is a
    // report folder; a run's count of report files starts here.
    static void Install(TSetup Setup);
    // Points the reports elsewhere (the data folder becomes known after start);
    // the fatal-signal handler writes there from now on.
    static void SetReportFolder(const QString &Folder);
    static void SetStopPlayback(std::function<void()> StopPlayback);

    // Reports one error; returns the report file's path (empty when it could not be
    // written or the run's quota is used up). An error raised while a report shows
    // is only written to a file.
    static QString Report(const QString &ErrorText);
    // Writes the report file of one error, without showing it; the path as above.
    static QString WriteReport(const QString &ErrorText);
    // The message of the exception being handled, for a catch (...) block.
    static QString CurrentErrorText();
};
