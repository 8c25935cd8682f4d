// Select All, Check All Selected and Unselect/Uncheck All on 100,000 rows: each
// must finish in under a second and must not preview or fill the panel per row.
#include "BenchFixture.h"
#include "common/TAppState.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "support/TFakePreviewShell.h"
#include "support/TTestShell.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEventLoop>

namespace {

// Runs a nested event loop that returns only once the model emits Populated.
void WaitForListing(TFileListModel &Model)
{
    QEventLoop Loop;
    QObject::connect(&Model, &TFileListModel::Populated, &Loop, &QEventLoop::quit);
    Loop.exec();
}

void Report(const char *Command, double Ms, int Previews)
{
    std::printf("%-24s %8.1f ms (target < 1000 ms) %s; previews handed off: %d\n", Command, Ms,
                Ms < 1000 ? "OK" : "MISSED", Previews);
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform is used unless the caller already chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    // StartupFinished is set before the controller is built.
    TAppState::Instance().StartupFinished = true;
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/bench_bulk-XXXXXX"));
    std::printf("creating 100,000 files in %s ...\n", qPrintable(Scratch.path()));
    BenchFixture::MakeFiles(Scratch.path(), 0, 100000);

    QWidget Window;
    auto *Strip = new QWidget(&Window);
    auto *Master = new QWidget(&Window);
    auto *Layout = new QVBoxLayout(&Window);
    Layout->addWidget(Strip);
    Layout->addWidget(Master);
    TFakePreviewShell Preview;
    TTestShell Shell;
    // The controller is built over the two widgets, with a fake preview shell and a test shell in
    // place of the real ones.
    TBrowsingController Controller(TBrowsingWidgets::Build(Master, Strip), Preview, Shell);
    Window.resize(900, 700);
    Window.show();
    Controller.ShowFolder(Scratch.path());
    WaitForListing(Controller.Model());
    int Previews = 0;
    // The counter is connected after the listing, so previews raised while listing are not
    // counted.
    QObject::connect(&Controller, &TBrowsingController::PreviewRequested, [&Previews] { ++Previews; });

    QElapsedTimer Timer;
    Timer.start();
    Controller.SelectAllClick();
    // processEvents runs inside the timed span, so any queued work the command posted is measured
    // too.
    QApplication::processEvents();
    Report("Select All", Timer.nsecsElapsed() / 1e6, Previews);

    // The preview count is reset so each command reports only its own previews.
    Previews = 0;
    Timer.restart();
    Controller.mniCheckAllSelectedClick();
    QApplication::processEvents();
    Report("Check All Selected", Timer.nsecsElapsed() / 1e6, Previews);
    // The checked count shows how many of the 100,000 rows the previous command checked.
    std::printf("%-24s %d\n", "rows checked", Controller.Model().CheckedCount());

    Previews = 0;
    Timer.restart();
    Controller.UnselectAllClick();
    QApplication::processEvents();
    Report("Unselect/Uncheck All", Timer.nsecsElapsed() / 1e6, Previews);
    return 0;
}
