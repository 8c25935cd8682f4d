#include "app/TCommandLine.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TModalFocusReturn.h"
#include "app/ui/TIcons.h"
#include "common/TAppState.h"
#include "common/TDataFolder.h"
#include "common/TGuardedCall.h"
#include "common/TMessageService.h"
#include "common/ui/TQtMessageService.h"
#include "platform/TDBusSleepInhibitor.h"
#include "platform/TSingleInstance.h"
#include "platform/TVideoPlatform.h"
#include "preview/TSystemCritical.h"
#include "tools/TCrashReporter.h"
#include "tools/TDialogPresenter.h"
#include "tools/ui/TApplication.h"
#include "tools/ui/TQtDialogPresenter.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

int Fail(const QString &Error)
{
    TMessageService::Instance().Ask(Error, TMessageService::Ok, TMessageService::Ok, TMessageService::Icon::Critical);
    return 1;
}

QStringList ArgumentList(int argc, char *argv[])
{
    QStringList Arguments;
    for (int I = 0; I < argc; ++I)
        Arguments.append(QString::fromLocal8Bit(argv[I]));
    return Arguments;
}

int Report(const TCommandLine &Line)
{
    std::fputs(Line.Text.toLocal8Bit().constData(), Line.Action == TCommandLine::TAction::Print ? stdout : stderr);
    return Line.ExitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Tidymoor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TIDYMOOR_VERSION));
    // --help and --version are answered before there is a window system to connect
    // to or a setting to touch. Qt's own options (-platform ...) are unknown here
    // and wait for the second reading, after QApplication has taken them out.
    if (const TCommandLine Early = TCommandLine::Parse(ArgumentList(argc, argv), QDir::currentPath());
        Early.Action == TCommandLine::TAction::Print)
        return Report(Early);
    TVideoPlatform::PreferXcbUnderWayland();
    TApplication App(argc, argv);
    const TCommandLine Line = TCommandLine::Parse(QCoreApplication::arguments(), QDir::currentPath());
    if (Line.Action != TCommandLine::TAction::Start)
        return Report(Line);
    if (!Line.Notice.isEmpty()) // the window says it too, for those who started it from a launcher
        std::fprintf(stderr, "%s\n", qPrintable(Line.Notice));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(TIcons::Application());
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TIDYMOOR_APP_ID));
    TMessageService::Install(std::make_unique<TQtMessageService>());
    TDialogPresenter::Install(std::make_unique<TQtDialogPresenter>());
    TCrashReporter::Install({});
    TGuardedCall::SetReporter([](const QString &ErrorText) { TCrashReporter::Report(ErrorText); });
    TSystemCritical::Install(std::make_unique<TSystemCritical>(std::make_unique<TDBusSleepInhibitor>()));
    TModalFocusReturn FocusReturn;
    App.installEventFilter(&FocusReturn);

    // Held until the process ends; a copy started meanwhile is a second instance.
    TSingleInstance Lock;
    if (const QString Error = Lock.Acquire(); !Error.isEmpty())
        return Fail(Error);
    TAppState::Instance().SecondInstance = Lock.IsSecondInstance();
    if (const QString Error = TDataFolder::Establish(); !Error.isEmpty())
        return Fail(Error);
    TCrashReporter::SetReportFolder(TAppState::Instance().DataFolder);

    int Result = 0;
    {
        TfmMain MainWindow;
        MainWindow.OpenAtStart(Line);
        MainWindow.show();
        Result = App.exec();
    }
    // The sleep inhibition ends with the window, before the bus connection goes.
    TSystemCritical::Install(nullptr);
    return Result;
}
