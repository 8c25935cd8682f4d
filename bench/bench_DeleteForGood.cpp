// Deletes many small files for good through the real main window (offscreen),
// the way Shift+Del does: once as one checked folder, once as that many checked
// rows of the list. Prints the longest stall of the UI thread meanwhile against
// the 50 ms target, with how much of it the UI thread worked and how long it
// waited for a processor (a loaded machine), the time against `rm -rf` on the
// same files, and how soon Cancel stops a second such deletion.
// Usage: bench_DeleteForGood [file count, default 100000]
// Runs in a temporary home: the window's settings never touch the user's own.

#include "BenchFixture.h"
#include "BenchWindow.h"
#include "StallMeter.h"
#include "app/TMainCommands.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "common/TMessageService.h"
#include "fileops/ui/TDeletionController.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

using BenchWindow::UseTemporaryHome;
using BenchWindow::WaitFor;

namespace {

// Says yes to every question, so the deletion runs through.
class TYesToAll final : public TMessageService
{
public:
    using TMessageService::Ask;
    Button Ask(const QString &, Buttons Choices, Button, Icon, const QString &) override
    {
        return Choices.testFlag(YesToAll) ? YesToAll : Choices.testFlag(Yes) ? Yes : Ok;
    }
};

void PrintStall(const char *What, const TStallMeter::TStall &Stall)
{
    std::printf("%-48s %9.1f ms  (target <= 50 ms) %s; of it worked %.1f ms, waited for a processor %.1f ms\n", What,
                Stall.Ms, Stall.Ms <= 50 ? "OK" : "MISSED", Stall.WorkedMs, Stall.WaitedMs);
}

// Checks the folder Name in the shown list and deletes it for good.
void StartDeletion(TfmMain &Window, const QString &Parent, const QString &Name)
{
    TFileListModel &Model = Window.Wiring().Browsing().Model();
    Window.Wiring().Browsing().ShowFolder(Parent);
    WaitFor([&] { return !Model.IsPopulating() && Model.RowOfName(Name) >= 0; });
    Model.SetChecked(Model.RowOfName(Name), true);
    Window.Wiring().Deletion().btnDeleteClick(true);
}

// Shows Folder, checks every row and deletes them for good; the longest stall until the list is empty.
TStallMeter::TStall DeleteEveryRow(TfmMain &Window, const QString &Folder, int Count)
{
    TFileListModel &Model = Window.Wiring().Browsing().Model();
    Window.Wiring().Browsing().ShowFolder(Folder);
    WaitFor([&] { return !Model.IsPopulating() && Model.rowCount() >= Count; });
    for (int Row = 0; Row < Model.rowCount(); ++Row)
        Model.SetChecked(Row, true);
    const TStallMeter Meter;
    Window.Wiring().Deletion().btnDeleteClick(true);
    WaitFor([&] { return !Window.FileCommandRunning() && Model.rowCount() == 0; });
    return Meter.Longest();
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir Home;
    UseTemporaryHome(Home.path());
    QApplication App(argc, argv);
    const int Count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/tidymoor-benchXXXXXX"));
    const QString Ours = Scratch.filePath(QStringLiteral("ours"));
    BenchFixture::MakeFiles(Ours + QStringLiteral("/big"), 0, Count);
    BenchFixture::MakeFiles(Scratch.filePath(QStringLiteral("rm/big")), 0, Count);

    BenchWindow::EstablishDataFolder();
    TMessageService::Install(std::make_unique<TYesToAll>());
    TfmMain Window;
    BenchWindow::ShowAndWait(Window);

    QElapsedTimer Timer;
    double OursMs = 0;
    TStallMeter::TStall Stall;
    {
        const TStallMeter Meter;
        StartDeletion(Window, Ours, QStringLiteral("big"));
        Timer.start();
        WaitFor([&] { return !Window.FileCommandRunning(); });
        OursMs = Timer.nsecsElapsed() / 1e6;
        Stall = Meter.Longest();
    }
    if (QFileInfo::exists(Ours + QStringLiteral("/big")))
        qFatal("the folder was not deleted");

    QElapsedTimer RmTimer;
    RmTimer.start();
    QProcess Rm;
    Rm.start(QStringLiteral("rm"),
             {QStringLiteral("-rf"), QStringLiteral("--"), Scratch.filePath(QStringLiteral("rm/big"))});
    if (!Rm.waitForFinished(-1) || Rm.exitCode() != 0)
        qFatal("rm failed");
    const double RmMs = RmTimer.nsecsElapsed() / 1e6;

    BenchFixture::MakeFiles(Ours + QStringLiteral("/big"), 0, Count);
    StartDeletion(Window, Ours, QStringLiteral("big"));
    QTimer::singleShot(std::max(1.0, OursMs / 4), [&] {
        Timer.restart();
        Window.Actions().Action(TMainCommands::TCommand::actCancel)->trigger();
    });
    WaitFor([&] { return !Window.FileCommandRunning(); });
    const double CancelMs = Timer.nsecsElapsed() / 1e6;
    const qsizetype Left = QDir(Ours + QStringLiteral("/big")).entryList(QDir::Files).size();
    QDir(Ours + QStringLiteral("/big")).removeRecursively();

    BenchFixture::MakeFiles(Ours + QStringLiteral("/rows"), 0, Count);
    const TStallMeter::TStall RowsStall = DeleteEveryRow(Window, Ours + QStringLiteral("/rows"), Count);

    std::printf("deleting a folder of %d small files for good through the main window\n", Count);
    PrintStall("longest stall of the UI thread, one folder", Stall);
    PrintStall("longest stall of the UI thread, as checked rows", RowsStall);
    std::printf("%-48s %9.1f ms vs %9.1f ms  ratio %.2f\n", "Shift+Del until the command ended, vs rm -rf", OursMs,
                RmMs, OursMs / RmMs);
    std::printf("%-48s %9.1f ms  (%lld of %d files left)\n", "Cancel at a quarter until the command ended",
                CancelMs, static_cast<long long>(Left), Count);
    Window.close();
    return 0;
}
