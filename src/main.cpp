#include "app/TAppState.h"
#include "app/TDataFolder.h"
#include "app/TMessageService.h"
#include "app/ui/TQtMessageService.h"
#include "app/ui/TfmMain.h"

#include <QApplication>

namespace {

// Whether another copy of the program holds the single-instance lock. The lock
// is held until the process ends.
bool AnotherInstanceRuns()
{
    return false; // shell: TSingleInstance
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidymoor"));
    QApplication::setApplicationVersion(QStringLiteral(TIDYMOOR_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));
    TMessageService::Install(std::make_unique<TQtMessageService>());

    TAppState &State = TAppState::Instance();
    State.SecondInstance = AnotherInstanceRuns();
    State.DataFolder = TDataFolder::Path();
    const QString Error = TDataFolder::Prepare(State.DataFolder);
    if (!Error.isEmpty()) {
        TMessageService::Instance().Ask(Error, TMessageService::Ok, TMessageService::Ok,
                                        TMessageService::Icon::Critical);
        return 1;
    }

    TfmMain MainWindow;
    MainWindow.show();
    return App.exec();
}
