#include "app/ui/TfmMain.h"

TfmMain::TfmMain(QWidget *Parent)
    : QMainWindow(Parent)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Tidymoor"));
    setMinimumSize(800, 600);
}
