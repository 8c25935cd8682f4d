// Moves many small files within one file system as one command through the real
// main window (offscreen, history log on): F7, the folder's key, until the window
// is back at the file list. Compares the time with `mv` on the same files.
// Usage: bench_MoveThroughMainWindow [file count, default 10000]
// Runs in a temporary home: the window's settings never touch the user's own.

#include "app/TMainCommands.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TWorkingPanels.h"
#include "BenchFixture.h"
#include "BenchWindow.h"
#include "common/TAppState.h"
#include "common/TPreferences.h"
#include "fileops/TJobTracker.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TProfileStore.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

using BenchWindow::UseTemporaryHome;
using BenchWindow::WaitFor;

// Builds both file sets, opens the main window, and checks every listed file. It then times F7 up
// to the folder picker and the folder key up to the file list, and finally times mv on the second
// set.
int main(int argc, char **argv)
{
    QTemporaryDir Home;
    // The temporary home is set before QApplication exists, so the window reads and writes its
    // settings under Home.
    UseTemporaryHome(Home.path());
    QApplication App(argc, argv);
    const int Count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    // The scratch tree and everything in it are removed when Scratch goes out of scope at the end
    // of main.
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/tidymoor-benchXXXXXX"));
    const QString From = Scratch.filePath(QStringLiteral("ours/from"));
    const QString To = Scratch.filePath(QStringLiteral("ours/to"));
    const QString MvFrom = Scratch.filePath(QStringLiteral("mv/from"));
    const QString MvTo = Scratch.filePath(QStringLiteral("mv/to"));
    BenchFixture::MakeFiles(From, 0, Count);
    BenchFixture::MakeFiles(MvFrom, 0, Count);
    QDir().mkpath(To);
    QDir().mkpath(MvTo);

    BenchWindow::EstablishDataFolder();
    TfmMain Window;
    BenchWindow::ShowAndWait(Window);
    // The measure is only meaningful with the history log on, so a run without it stops here.
    if (!TPreferences::Current().MaintainLog)
        qFatal("the history log is off");
    TProfileStore &Store = *Window.Wiring().DBUpdater().ProfileStore();
    // This adds a profile under key 't' whose folder key 'h' points at To. Pressing h in the
    // folder picker then moves the checked files into To.
    TProfile &Profile = *Store.GetProfile(Store.AddProfile(QStringLiteral("Texts"), QLatin1Char('t'), -1));
    Profile.AddExtension(QStringLiteral("TXT"));
    Profile.AddFolder(QLatin1Char('h'), To);
    TFileListModel &Model = Window.Wiring().Browsing().Model();
    Window.Wiring().Browsing().ShowFolder(From);
    // The loop waits until all Count rows are listed and filling has ended, so the checks below
    // reach every file.
    WaitFor([&] { return Model.rowCount() == Count && !Model.IsPopulating(); });
    for (int Row = 0; Row < Count; ++Row)
        Model.SetChecked(Row, true);

    QElapsedTimer Timer;
    Timer.start();
    // The timer starts just before the move command fires. PickedMs is read once the folder picker
    // is the left panel.
    Window.Actions().Action(TMainCommands::TCommand::actMove)->trigger();
    if (Window.LeftPanelShowing() != Window.WorkingPanels().pnlFolderSelector)
        qFatal("the folder picker did not show");
    const double PickedMs = Timer.nsecsElapsed() / 1e6;
    // The key goes to the focused widget, or to the active window when nothing has focus.
    QWidget *Focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    BenchWindow::TypeKey(Focus, Qt::Key_H, QStringLiteral("h"));
    // The move counts as finished only when the left panel is back at the master folder list and
    // no job is busy.
    WaitFor([&] {
        return Window.LeftPanelShowing() == Window.WorkingPanels().pnlMasterFolderList
            && !Window.Wiring().Jobs().Busy();
    });
    const double OursMs = Timer.nsecsElapsed() / 1e6;
    // WithRefreshMs also waits for the From listing to refresh to empty, so it is at least OursMs.
    WaitFor([&] { return !Model.IsPopulating() && Model.rowCount() == 0; });
    const double WithRefreshMs = Timer.nsecsElapsed() / 1e6;
    // The time is only reported if every file reached To.
    if (QDir(To).entryList(QDir::Files).size() != Count)
        qFatal("not every file arrived");

    QStringList Arguments = {QStringLiteral("-t"), MvTo, QStringLiteral("--")};
    // MvFrom is listed at run time rather than reusing generated names, so mv moves exactly what
    // is there.
    for (const QString &Name : QDir(MvFrom).entryList(QDir::Files))
        Arguments.append(MvFrom + QLatin1Char('/') + Name);
    QElapsedTimer MvTimer;
    MvTimer.start();
    QProcess Mv;
    Mv.start(QStringLiteral("mv"), Arguments);
    if (!Mv.waitForFinished(-1) || Mv.exitCode() != 0)
        qFatal("mv failed");
    const double MvMs = MvTimer.nsecsElapsed() / 1e6;

    std::printf("moving %d small files within one file system through the main window (history log on)\n", Count);
    // The target is at most 1.3 times mv's time.
    BenchFixture::PrintRatio("F7 + folder key until back at the file list", OursMs, MvMs, 1.3);
    std::printf("%-48s %9.1f ms (target <= 20 ms) %s\n", "F7 to the folder picker", PickedMs,
                PickedMs <= 20 ? "OK" : "MISSED");
    std::printf("  (with the refreshed list shown: %.1f ms)\n", WithRefreshMs);
    Window.close();
    return 0;
}
