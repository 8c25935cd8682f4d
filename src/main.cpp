#include "app/TMessageService.h"
#include "app/ui/TQtMessageService.h"
#include "app/ui/TfmMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidymoor"));
    QApplication::setApplicationVersion(QStringLiteral(TIDYMOOR_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));
    TMessageService::Install(std::make_unique<TQtMessageService>());

    TfmMain MainWindow;
    MainWindow.show();
    return App.exec();
}
