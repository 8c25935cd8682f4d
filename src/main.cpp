/*
 * Starts the application in a fixed order. The message, dialog, crash-report and sleep-inhibition
 * services are installed before anything can report through them. The single-instance lock and the
 * data folder then follow, and either can stop startup with a message and exit code 1. The main
 * window lives in its own scope, so it is destroyed before the sleep inhibitor is uninstalled.
 */
#include "app/ui/TfmMain.h"
#include "app/ui/TModalFocusReturn.h"
#include "common/TAppState.h"
#include "common/TDataFolder.h"
#include "common/TGuardedCall.h"
#include "common/TMessageService.h"
#include "common/ui/TQtMessageService.h"
#include "platform/TDBusSleepInhibitor.h"
#include "platform/TSingleInstance.h"
#include "preview/TSystemCritical.h"
#include "tools/TCrashReporter.h"
#include "tools/TDialogPresenter.h"
#include "tools/ui/TApplication.h"
#include "tools/ui/TQtDialogPresenter.h"

namespace {

// Uses the already-installed message service to show a critical message with only OK, and gives
// the exit code 1.
int Fail(const QString &Error)
{
    TMessageService::Instance().Ask(Error, TMessageService::Ok, TMessageService::Ok, TMessageService::Icon::Critical);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Constructed first: every widget and service below needs the application object.
    TApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidymoor"));
    QApplication::setApplicationVersion(QStringLiteral(TIDYMOOR_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));
    TMessageService::Install(std::make_unique<TQtMessageService>());
    TDialogPresenter::Install(std::make_unique<TQtDialogPresenter>());
    TCrashReporter::Install({});
    TGuardedCall::SetReporter([](const QString &ErrorText) { TCrashReporter::Report(ErrorText); });
    TSystemCritical::Install(std::make_unique<TSystemCritical>(std::make_unique<TDBusSleepInhibitor>()));
    TModalFocusReturn FocusReturn;
    // Installed on the application, the filter sees the events of every object.
    App.installEventFilter(&FocusReturn);

    // Held until the process ends; a copy started meanwhile is a second instance.
    TSingleInstance Lock;
    // Only a failure to take the lock stops startup; being a second instance is recorded in the
    // app state instead.
    if (const QString Error = Lock.Acquire(); !Error.isEmpty())
        return Fail(Error);
    TAppState::Instance().SecondInstance = Lock.IsSecondInstance();
    if (const QString Error = TDataFolder::Establish(); !Error.isEmpty())
        return Fail(Error);
    // Reads DataFolder only after Establish has returned without error.
    TCrashReporter::SetReportFolder(TAppState::Instance().DataFolder);

    int Result = 0;
    {
        // The block makes the window's destructor run before the inhibitor is uninstalled.
        TfmMain MainWindow;
        MainWindow.show();
        Result = App.exec();
    }
    // The sleep inhibition ends with the window, before the bus connection goes.
    TSystemCritical::Install(nullptr);
    return Result;
}
