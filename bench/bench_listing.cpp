// A folder of 100,000 files: how soon the first rows show, how long the UI thread
// is kept busy at a stretch, and the full sorted listing against a bare sorted QDir
// listing of the same folder.
#include "BenchFixture.h"

#include "preview/TFileListModel.h"

#include <QApplication>
#include <QTimer>
#include <QTreeView>

namespace {

// FirstRowsMs stays -1 if no row was ever inserted.
struct TListingRun
{
    double FirstRowsMs = -1;
    double FullMs = 0;
    double LongestStallMs = 0;
};

// Lists Folder in a shown view and reports when the first rows arrive, when the listing ends, and
// the longest gap between ticks.
TListingRun ListInView(const QString &Folder)
{
    TFileListModel Model;
    QTreeView View;
    View.setUniformRowHeights(true);
    View.setModel(&Model);
    View.resize(800, 600);
    View.show();
    // Events are processed once before timing, so showing the view is not part of the measure.
    QApplication::processEvents();

    TListingRun Run;
    QElapsedTimer Clock, SinceTick;
    QTimer Ticker; // measures how long the event loop goes without turning
    Ticker.setInterval(5);
    // Each tick records the gap since the previous one. With a 5 ms interval, a gap of 40 ms means
    // the loop was blocked for about 35 ms.
    QObject::connect(&Ticker, &QTimer::timeout, [&] {
        Run.LongestStallMs = std::max(Run.LongestStallMs, SinceTick.nsecsElapsed() / 1e6);
        SinceTick.restart();
    });
    QObject::connect(&Model, &QAbstractItemModel::rowsInserted, [&] {
        if (Run.FirstRowsMs < 0)
            Run.FirstRowsMs = Clock.nsecsElapsed() / 1e6;
    });
    QEventLoop Loop;
    QObject::connect(&Model, &TFileListModel::Populated, &Loop, &QEventLoop::quit);
    // The clocks and ticker start just before SetFolder, so any synchronous work SetFolder does
    // counts as a stall.
    Clock.start();
    SinceTick.start();
    Ticker.start();
    Model.SetFolder(Folder);
    Loop.exec();
    Run.FullMs = Clock.nsecsElapsed() / 1e6;
    // The scroll happens after FullMs is taken, so it is not part of the listing time.
    View.scrollToBottom(); // the view must cope with all rows too
    QApplication::processEvents();
    return Run;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/bench_listing-XXXXXX"));
    const int Files = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    std::printf("creating %d files in %s ...\n", Files, qPrintable(Scratch.path()));
    BenchFixture::MakeFiles(Scratch.path(), 0, Files);

    // The baseline lists the same entry kinds sorted by name and is measured three times. A count
    // mismatch is printed but doesn't stop the run.
    const double Baseline = BenchFixture::BestMs(3, [&] {
        const QFileInfoList Entries = QDir(Scratch.path()).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        if (Entries.size() != Files)
            std::printf("baseline listed %lld files\n", static_cast<long long>(Entries.size()));
    });
    TListingRun Best;
    // The huge FullMs makes the first attempt replace Best. Since the best run is chosen by FullMs
    // alone, its first-rows time and stall are reported from that same run.
    Best.FullMs = 1e18;
    for (int Attempt = 0; Attempt < 3; ++Attempt) {
        const TListingRun Run = ListInView(Scratch.path());
        if (Run.FullMs < Best.FullMs)
            Best = Run;
    }
    BenchFixture::PrintRatio("full sorted listing vs sorted QDir listing", Best.FullMs, Baseline, 1.5);
    std::printf("%-48s %9.1f ms (the listing took %.1f ms)\n", "first rows shown after", Best.FirstRowsMs,
                Best.FullMs);
    std::printf("%-48s %9.1f ms (target <= 100 ms) %s\n", "longest stretch without the UI thread turning",
                Best.LongestStallMs, Best.LongestStallMs <= 100 ? "OK" : "MISSED");
    return 0;
}
