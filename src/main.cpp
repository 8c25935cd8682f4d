#include "app/ui/TfmMain.h"
#include "common/TAppState.h"
#include "common/TDataFolder.h"
#include "common/TMessageService.h"
#include "common/ui/TQtMessageService.h"
#include "platform/TDBusSleepInhibitor.h"
#include "platform/TSingleInstance.h"
#include "preview/TSystemCritical.h"

#include <QApplication>

namespace {

int Fail(const QString &Error)
{
    TMessageService::Instance().Ask(Error, TMessageService::Ok, TMessageService::Ok, TMessageService::Icon::Critical);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidymoor"));
    QApplication::setApplicationVersion(QStringLiteral(TIDYMOOR_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));
    TMessageService::Install(std::make_unique<TQtMessageService>());
    TSystemCritical::Install(std::make_unique<TSystemCritical>(std::make_unique<TDBusSleepInhibitor>()));

    // Held until the process ends; a copy started meanwhile is a second instance.
    TSingleInstance Lock;
    if (const QString Error = Lock.Acquire(); !Error.isEmpty())
        return Fail(Error);
    TAppState::Instance().SecondInstance = Lock.IsSecondInstance();
    if (const QString Error = TDataFolder::Establish(); !Error.isEmpty())
        return Fail(Error);

    int Result = 0;
    {
        TfmMain MainWindow;
        MainWindow.show();
        Result = App.exec();
    }
    // The sleep inhibition ends with the window, before the bus connection goes.
    TSystemCritical::Install(nullptr);
    return Result;
}
