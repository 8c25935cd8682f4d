// The list following the disk while another process works in the shown folder:
// 10,000 files created (how soon after the last one all are shown, the UI thread's
// longest stall), and 100 of 100,000 files changed per second for 10 s (longest
// stall, memory growth).
#include "BenchFixture.h"

#include "platform/TInotifyWatcher.h"
#include "preview/TFileListModel.h"
#include "preview/TFolderFollower.h"
#include "preview/ui/TFileListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include "StallMeter.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

namespace {

// Reads this process's resident size in KiB from the VmRSS line. For example, "VmRSS:   123456 kB"
// becomes "123456 kB" after mid(6) and trimming, and its first word gives 123456. The result is 0
// if the file can't be read or the line is missing.
qint64 ResidentKiB()
{
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &Line : Status.readAll().split('\n')) {
        if (Line.startsWith("VmRSS:"))
            return Line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Members are built in declaration order, so Model exists before Follower takes it, and the view
// is destroyed first.
struct TListed
{
    TFileListModel Model;
    TFolderFollower Follower{Model, std::make_unique<TInotifyWatcher>()};
    TFileListView View;

    // The constructor blocks until the first listing is populated, then scrolls the middle row to
    // the top so the view shows rows from the middle of the folder.
    explicit TListed(const QString &Folder)
    {
        View.setModel(&Model);
        View.resize(800, 600);
        View.show();
        QEventLoop Loop;
        QObject::connect(&Model, &TFileListModel::Populated, &Loop, &QEventLoop::quit);
        Model.SetFolder(Folder);
        Loop.exec();
        View.scrollTo(Model.index(Model.rowCount() / 2, 0), QAbstractItemView::PositionAtTop);
    }
};

// Runs Script in bash in Folder, turning the event loop meanwhile; returns when it ended.
void RunOutside(const QString &Folder, const QString &Script)
{
    QProcess Outside;
    Outside.setWorkingDirectory(Folder);
    QEventLoop Loop;
    // The loop ends when the script's process emits finished.
    QObject::connect(&Outside, &QProcess::finished, &Loop, &QEventLoop::quit);
    Outside.start(QStringLiteral("bash"), {QStringLiteral("-c"), Script});
    Loop.exec();
}

// Turns the event loop in waits of at most 5 ms until Done is true or TimeoutMs passes. A timeout
// is not reported, so callers check the outcome themselves.
void WaitUntil(const std::function<bool()> &Done, int TimeoutMs)
{
    QElapsedTimer Clock;
    Clock.start();
    while (!Done() && Clock.elapsed() < TimeoutMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void FilesArrive(int Files)
{
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/bench_following-XXXXXX"));
    TListed Listed(Scratch.path());
    // Stalls is made after the initial empty listing, so that listing's work is not in the
    // measure.
    TStallMeter Stalls;
    // Creates arrived0.txt to arrived(Files-1).txt, each holding "x", one by one from a separate
    // process.
    RunOutside(Scratch.path(), QStringLiteral("for ((i = 0; i < %1; i++)); do echo x > arrived$i.txt; done").arg(Files));
    // SinceLast starts after the script ended, that is, after the last file was made.
    QElapsedTimer SinceLast;
    SinceLast.start();
    // The wait is capped at 10 s. The report then shows how many files were listed by that point.
    WaitUntil([&] { return Listed.Model.rowCount() == Files; }, 10000);
    const double ShownMs = SinceLast.nsecsElapsed() / 1e6;
    std::printf("%-56s %9.1f ms (target <= 1000 ms, %d of %d shown) %s\n", "all arrivals shown after the last one",
                ShownMs, Listed.Model.rowCount(), Files,
                ShownMs <= 1000 && Listed.Model.rowCount() == Files ? "OK" : "MISSED");
    std::printf("%-56s %9.1f ms (target <= 50 ms) %s\n", "longest UI stall while they arrived", Stalls.LongestMs(),
                Stalls.LongestMs() <= 50 ? "OK" : "MISSED");
}

// The script writes file((n * 7919) % Files) for n = 0, 1, 2 and so on. With 100,000 files this
// gives file0, file7919, file15838 and so on, spreading the 100 × 10 = 1,000 appends over the
// folder.
void FilesChange(int Files, int PerSecond, int Seconds)
{
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/bench_following-XXXXXX"));
    std::printf("creating %d files in %s ...\n", Files, qPrintable(Scratch.path()));
    BenchFixture::MakeFiles(Scratch.path(), 0, Files);
    TListed Listed(Scratch.path());
    QApplication::processEvents();
    // The baseline is taken after one pass of pending events, with the listing already in memory.
    const qint64 Before = ResidentKiB();
    TStallMeter Stalls;
    // Ten ticks a second, each appending to PerSecond / 10 files spread over the folder.
    RunOutside(Scratch.path(),
               QStringLiteral("n=0; for ((t = 0; t < %1; t++)); do for ((k = 0; k < %2; k++)); do "
                              "echo y >> file$(( (n * 7919) % %3 )).txt; n=$((n + 1)); done; sleep 0.1; done")
                   .arg(Seconds * 10)
                   .arg(PerSecond / 10)
                   .arg(Files));
    // The loop keeps turning for two merge intervals after the script ends, so pending merges land
    // before memory is read.
    WaitUntil([] { return false; }, 2 * TFolderFollower::MergeIntervalMs);
    const double GrowthMiB = (ResidentKiB() - Before) / 1024.0;
    std::printf("%-56s %9.1f ms (target <= 50 ms) %s\n", "longest UI stall while files changed", Stalls.LongestMs(),
                Stalls.LongestMs() <= 50 ? "OK" : "MISSED");
    std::printf("%-56s %9.1f MiB (target < 16 MiB) %s\n", "memory growth while files changed", GrowthMiB,
                GrowthMiB < 16 ? "OK" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    FilesArrive(10000);
    // The file count for the change run comes from the first argument, 100,000 by default, with
    // 100 changes a second for 10 s.
    FilesChange(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000, 100, 10);
    return 0;
}
