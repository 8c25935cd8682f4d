// Speed of the preview: a large photo from selection to screen against a plain
// full-size decode, scrolling through pictures by key repeat, and a huge text
// file. Prints times and ratios measured in the same run.
#include "BenchFixture.h"
#include "BenchPreview.h"
#include "preview/TPictureLoader.h"
#include "preview/ui/TPicturePanel.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>

#include <unistd.h>

using namespace BenchPreview;

namespace {

// Encodes the generated scene as JPEG at quality 90 into memory; the seed varies the content, so
// each of the 200 pictures is a distinct file.
QByteArray Jpeg(int Width, int Height, int Seed)
{
    QByteArray File;
    QBuffer Buffer(&File);
    Buffer.open(QIODevice::WriteOnly);
    Scene(Width, Height, Seed).save(&Buffer, "JPG", 90);
    return File;
}

// Resident memory of this process in bytes, or 0 when /proc/self/statm cannot be opened.
qint64 ResidentBytes()
{
    QFile Statm(QStringLiteral("/proc/self/statm"));
    if (!Statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages, so it is scaled by the page size;
    // for example, 51200 pages of 4096 bytes give 200 MiB.
    return Statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when the platform plugin is
    // chosen; offscreen lets the run work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/tidymoor-bench-XXXXXX"));
    TPreview Preview;
    TPreviewDispatcher &Dispatcher = Preview.Dispatcher;

    // A 6000 x 4000 photo.
    const QString Photo = Scratch.filePath(QStringLiteral("photo.jpg"));
    Write(Photo, Jpeg(6000, 4000, 1));
    // The plain decode of the whole photo is the baseline that the select-to-shown time is divided
    // by in the printed ratio.
    const double Full = BenchFixture::BestMs(3, [&] { QImageReader(Photo).read(); });
    // Starts far above any real time, so that the first run's result always replaces it in
    // std::min.
    double Shown = 1e18;
    for (int Run = 0; Run < 3; ++Run) {
        // Clears the preview before each of the three runs, so that no run begins with the photo
        // already on screen.
        Dispatcher.ClearThePreview(true);
        Shown = std::min(Shown, SelectToShown(Dispatcher, Photo));
    }
    std::printf("6000x4000 JPEG: full decode %.1f ms, select to shown %.1f ms, ratio %.2f (target <= 0.5, <= 100 ms)\n",
                Full, Shown, Shown / Full);

    // Key repeat through 200 pictures, 30 ms per key.
    QStringList Pictures;
    for (int i = 0; i < 200; ++i) {
        Pictures.append(Scratch.filePath(QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
        Write(Pictures.last(), Jpeg(1600, 1200, i));
    }
    // Taken before the key repeat, so the printed count is only the decodes that ran during it.
    const int DecodesBefore = Dispatcher.Picture().Loader().DecodesRun();
    bool LastShown = false;
    QObject::connect(&Dispatcher, &TPreviewDispatcher::Previewed,
                     [&](const QString &P) { LastShown = LastShown || P == Pictures.last(); });
    QElapsedTimer AfterLastKey;
    // The callback starts the latency timer and then waits up to 20000 ms for the last picture to
    // be shown.
    const qint64 LongestStall = HoldArrowKey(Preview, Pictures, [&] {
        AfterLastKey.start();
        if (!QTest::qWaitFor([&] { return LastShown; }, 20000))
            std::printf("the last picture was not shown within 20 s\n");
    });
    // After a timed-out wait this reads about 20000 ms, so the printed latency then shows the
    // timeout and not a display time.
    const qint64 LastLatency = AfterLastKey.elapsed();
    std::printf("200 pictures at 30 ms per key: longest UI stall %lld ms (target <= 50), %d decodes ran, "
                "last picture %lld ms after the last key (target <= 150)\n",
                LongestStall, Dispatcher.Picture().Loader().DecodesRun() - DecodesBefore, LastLatency);

    // A 200 MiB log file.
    const QString Log = Scratch.filePath(QStringLiteral("huge.log"));
    {
        QFile File(Log);
        if (File.open(QIODevice::WriteOnly)) {
            const QByteArray Line("2026-12-13 21:00:00 INFO something happened in the system, nothing to worry about\n");
            QByteArray Block;
            // Whole lines are appended until the block reaches at least 1 MiB, so the 200 writes
            // come to slightly more than 200 MiB.
            while (Block.size() < 1024 * 1024)
                Block += Line;
            for (int i = 0; i < 200; ++i)
                File.write(Block);
        }
    }
    const qint64 Before = ResidentBytes();
    const double TextMs = SelectToShown(Dispatcher, Log);
    // Growth in bytes of resident memory across the text preview, printed in MiB by dividing by
    // 1048576.
    const qint64 Growth = ResidentBytes() - Before;
    std::printf("200 MiB text file: shown in %.1f ms (target <= 1000), memory growth %.1f MiB (target < 64)\n", TextMs,
                Growth / 1048576.0);
    return 0;
}
