#pragma once

#include <QString>

#include <functional>

// The program's crash reporter. An error that reaches the top of the main thread
// stops playback, takes the trace stack, shows the report in a message box and
// writes it to a file in the data folder. An exception that escapes everything
// (std::terminate) is reported the same way before the process aborts, and a
// fatal signal leaves a report file through the signal handler.
class TCrashReporter
{
public:
    struct TSetup
    {
        QString ReportFolder; // with a trailing '/'
        // Stops media playback before the report is shown.
        std::function<void()> StopPlayback;
    };

    // Installs the terminate handler, and the fatal-signal handler once there is a report folder.
    static void Install(TSetup Setup);
    // Points the reports elsewhere (the data folder becomes known after start);
    // the fatal-signal handler writes there from now on.
    static void SetReportFolder(const QString &Folder);
    static void SetStopPlayback(std::function<void()> StopPlayback);

    // Reports one error; returns the report file's path (empty when it could not be
    // written). An error raised while a report shows is only written to a file.
    static QString Report(const QString &ErrorText);
    // The message of the exception being handled, for a catch (...) block.
    static QString CurrentErrorText();
};
