#include "app/TAppState.h"
#include "app/TDataFolder.h"
#include "app/TMessageService.h"
#include "app/TSystemCritical.h"
#include "app/ui/TQtMessageService.h"
#include "app/ui/TfmMain.h"
#include "platform/TDBusSleepInhibitor.h"
#include "platform/TSingleInstance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidymoor"));
    QApplication::setApplicationVersion(QStringLiteral(TIDYMOOR_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));
    TMessageService::Install(std::make_unique<TQtMessageService>());

    // Held for the whole run; the kernel frees it however the process ends.
    TSingleInstance Lock;
    const QString LockError = Lock.Acquire();
    if (!LockError.isEmpty()) {
        TMessageService::Instance().Ask(LockError, TMessageService::Ok, TMessageService::Ok,
                                        TMessageService::Icon::Critical);
        return 1;
    }
    TAppState &State = TAppState::Instance();
    State.SecondInstance = Lock.IsSecondInstance();
    TSystemCritical::Install(std::make_unique<TSystemCritical>(std::make_unique<TDBusSleepInhibitor>()));
    State.DataFolder = TDataFolder::Path();
    const QString Error = TDataFolder::Prepare(State.DataFolder);
    if (!Error.isEmpty()) {
        TMessageService::Instance().Ask(Error, TMessageService::Ok, TMessageService::Ok,
                                        TMessageService::Icon::Critical);
        return 1;
    }

    TfmMain MainWindow;
    MainWindow.show();
    const int Result = App.exec();
    TSystemCritical::Install(nullptr); // lets the computer sleep again while the bus is still there
    return Result;
}
