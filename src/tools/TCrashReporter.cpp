/*
 * Routes every error report through one Write helper. Write composes the text with the popped
 * trace, asks the shared quota and, when allowed, saves the file, telling the signal handler how
 * many reports are left. Report adds the message box on the main thread, WriteReport only saves,
 * and OnTerminate saves and aborts. Install must run first: it resets the quota, sets the
 * terminate handler and arms the signal handler once a folder is known.
 */
#include "tools/TCrashReporter.h"

#include "common/TMessageService.h"
#include "tools/TCrashReport.h"
#include "tools/TCrashReportQuota.h"
#include "tools/TFatalSignalHandler.h"
#include "common/TClock.h"
#include "common/TTrace.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Shared by every path that writes a report: Setup holds the folder and the playback stopper,
// Quota caps the files, and Reporting is true while a message box is open.
TCrashReporter::TSetup Setup;
TCrashReportQuota Quota;
bool Reporting = false;

void OnTerminate()
{
    // The report below stands for this crash; the abort must not write a second one.
    TFatalSignalHandler::Uninstall();
    // std::terminate runs this while the escaping exception is still current, so CurrentErrorText
    // can still name it.
    const QString Text = QStringLiteral("The program must end: ") + TCrashReporter::CurrentErrorText();
    const QString Path = TCrashReporter::WriteReport(Text);
    std::fprintf(stderr, "Tidymoor: %s\n%s%s\n", qPrintable(Text), Path.isEmpty() ? "" : "Report: ",
                 qPrintable(Path));
    std::abort();
}

// A signal report needs a folder to go to; without one it would land in the
// working directory, so the handler waits until the data folder is known.
void InstallSignalHandler(const QString &Folder)
{
    if (!Folder.isEmpty())
        TFatalSignalHandler::Install(Folder);
}

struct TWritten
{
    QString Text;
    QString Path; // empty when it was not written
};

TWritten Write(const QString &ErrorText)
{
    const QDateTime Moment = TClock::Now();
    // The trace is taken before the quota is asked, so the returned text carries it even when no
    // file is written.
    TWritten Written{TCrashReport::Compose(ErrorText, TTraceStack::PopAll()), QString()};
    if (Quota.Take(Moment)) {
        // The signal handler counts separately, so each accepted report lowers its allowance.
        // After two reports here it may write three more, which keeps the run's total at five.
        TFatalSignalHandler::SetReportsLeft(TCrashReportQuota::MaxPerRun - Quota.Taken());
        Written.Path = TCrashReport::Write(Setup.ReportFolder, Written.Text, Moment);
    }
    return Written;
}

bool OnMainThread()
{
    // Before a QCoreApplication exists this is false, so such an error gets a file but no dialog.
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

void TCrashReporter::Install(TSetup NewSetup)
{
    Setup = std::move(NewSetup);
    // A fresh quota, and a matching allowance for the signal handler, start a run's count of
    // report files.
    Quota = TCrashReportQuota();
    TFatalSignalHandler::SetReportsLeft(TCrashReportQuota::MaxPerRun);
    std::set_terminate(OnTerminate);
    InstallSignalHandler(Setup.ReportFolder);
}

void TCrashReporter::SetReportFolder(const QString &Folder)
{
    Setup.ReportFolder = Folder;
    InstallSignalHandler(Folder);
}

void TCrashReporter::SetStopPlayback(std::function<void()> StopPlayback)
{
    Setup.StopPlayback = std::move(StopPlayback);
}

QString TCrashReporter::WriteReport(const QString &ErrorText)
{
    return Write(ErrorText).Path;
}

QString TCrashReporter::Report(const QString &ErrorText)
{
    const auto [Text, Path] = Write(ErrorText);
    // A second error raised while the box is open, or an error on another thread, is only written
    // to a file. This keeps dialogs from nesting or appearing off the main thread.
    if (Reporting || !OnMainThread())
        return Path;
    Reporting = true;
    // Playback is stopped before the modal box appears.
    if (Setup.StopPlayback)
        Setup.StopPlayback();
    const QString Saved = Path.isEmpty() ? QStringLiteral("The report could not be saved.")
                                         : QStringLiteral("This report was saved as ") + Path;
    TMessageService::Instance().Ask(QStringLiteral("Tidymoor ran into an error it did not expect.\n\n") + Text
                                        + QLatin1Char('\n') + Saved,
                                    TMessageService::Ok, TMessageService::Ok, TMessageService::Icon::Critical,
                                    QStringLiteral("Tidymoor - Error Report"));
    Reporting = false;
    return Path;
}

QString TCrashReporter::CurrentErrorText()
{
    const std::exception_ptr Current = std::current_exception();
    if (!Current)
        return QStringLiteral("no error was being handled");
    try {
        std::rethrow_exception(Current);
    } catch (const std::exception &Error) {
        // what() is narrow text, so it is read in the local 8-bit encoding.
        return QString::fromLocal8Bit(Error.what());
    } catch (...) {
        return QStringLiteral("an error of an unknown kind");
    }
}
