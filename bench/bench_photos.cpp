// Speed of today's photos: a 12-MP HEIC and a RAW with its embedded preview from
// selection to screen, a step onto a neighbour decoded ahead, and the UI thread
// while the arrow key is held through 200 photos with the prefetch at work.
// Prints times and ratios measured in the same run, and MISSED on a miss.
#include "BenchFixture.h"
#include "BenchPreview.h"
#include "preview/TPictureLoader.h"
#include "preview/decoders/TPhotoFormats.h"
#include "preview/ui/TPicturePanel.h"
#include "support/TTestPhotos.h"
#include "support/TTestPictures.h"

#include <QApplication>

#include <algorithm>

using namespace BenchPreview;

namespace {

// Prints a time against its target and marks a time above the target as MISSED.
void Verdict(const char *What, double Ms, double TargetMs)
{
    std::printf("%-58s %8.1f ms (target <= %.0f) %s\n", What, Ms, TargetMs, Ms <= TargetMs ? "OK" : "MISSED");
}

// The preview is cleared before each of three runs so every run shows the file anew, and the
// smallest time is kept.
double BestSelectToShown(TPreviewDispatcher &Dispatcher, const QString &Path)
{
    double Best = 1e18;
    for (int Run = 0; Run < 3; ++Run) {
        Dispatcher.ClearThePreview(true);
        Best = std::min(Best, SelectToShown(Dispatcher, Path));
    }
    return Best;
}

// A photo whose thumbnail is too small for the panel shows that thumbnail first and
// sharpens when the full decode ends: both moments are printed, the first judged.
void HeicRow(TPreviewDispatcher &Dispatcher, const QString &Path, int ThumbnailSide)
{
    // 4032 × 3024 is about 12.2 million pixels.
    const QImage Photo = Scene(4032, 3024, 3);
    // KeepAspectRatio fits the thumbnail inside the square, so 320 gives 320 × 240 and 1024 gives
    // 1024 × 768.
    Write(Path, TTestPhotos::Heif(Photo, false, 1, Photo.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio)));
    // The full-decode time is the baseline for the ratio below.
    const double Full = BenchFixture::BestMs(3, [&] { TPictureLoader::Decode(Path, QSize()); });
    double FirstSeen = 1e18;
    double Sharp = 1e18;
    for (int Run = 0; Run < 3; ++Run) {
        Dispatcher.ClearThePreview(true);
        QElapsedTimer Clock;
        double Seen = -1;
        // The connection lasts for one run only. If QuickLookShown never fires, Seen stays -1 and
        // the shown time counts as first seen.
        const QMetaObject::Connection Look = QObject::connect(&Dispatcher.Picture(), &TPicturePanel::QuickLookShown,
                                                              [&] { Seen = Clock.nsecsElapsed() / 1e6; });
        Clock.start();
        const double Shown = SelectToShown(Dispatcher, Path);
        QObject::disconnect(Look);
        FirstSeen = std::min(FirstSeen, Seen < 0 ? Shown : Seen);
        Sharp = std::min(Sharp, Shown);
    }
    const QByteArray What = QStringLiteral("12-MP HEIC, %1-px thumbnail: select to first seen").arg(ThumbnailSide).toUtf8();
    Verdict(What.constData(), FirstSeen, 150);
    // The target is first sight within half a full decode.
    BenchFixture::PrintRatio("  against a full decode", FirstSeen, Full, 0.5);
    std::printf("  sharp (full picture at the panel's size): %.1f ms; full decode %.1f ms\n", Sharp, Full);
}

// For each neighbouring pair, the first picture is shown, the second is prefetched and waited for
// in the cache, and then the step onto it is timed. Twelve photos give 11 steps: the median is
// Steps[5] and the worst is the last after sorting.
void PrefetchedSteps(TPreviewDispatcher &Dispatcher, const QStringList &Photos)
{
    QList<double> Steps;
    for (int i = 0; i + 1 < Photos.size(); ++i) {
        SelectToShown(Dispatcher, Photos[i]);
        Dispatcher.PrefetchPictures({Photos[i + 1]});
        const TPictureCache &Cache = Dispatcher.Picture().Prefetcher().Cache();
        // The wait is capped at 20 s. The step is still timed if the neighbour never reached the
        // cache.
        if (!QTest::qWaitFor([&] { return Cache.Contains(Photos[i + 1]); }, 20000))
            std::printf("%s was not decoded ahead within 20 s\n", qPrintable(Photos[i + 1]));
        Steps.append(SelectToShown(Dispatcher, Photos[i + 1]));
    }
    std::sort(Steps.begin(), Steps.end());
    std::printf("prefetched steps through %lld 12-MP JPEGs: median %.2f ms\n", qlonglong(Photos.size()),
                Steps[Steps.size() / 2]);
    Verdict("step onto a prefetched neighbour, select to shown (worst)", Steps.last(), 16);
}

void HeldArrowKey(TPreview &Preview, const QStringList &Photos)
{
    TPreviewDispatcher &Dispatcher = Preview.Dispatcher;
    // As the main window wires it: the neighbours of each picture shown decode ahead.
    const QMetaObject::Connection Prefetching =
        QObject::connect(&Dispatcher, &TPreviewDispatcher::Previewed, &Dispatcher, [&](const QString &Path) {
            // A path not in Photos gives At = -1, so no neighbours are added. At = 0 adds only
            // Photos[1], and At = 199 adds only Photos[198].
            const int At = int(Photos.indexOf(Path));
            QStringList Neighbours;
            for (const int Near : {At + 1, At - 1}) {
                if (At >= 0 && Near >= 0 && Near < Photos.size())
                    Neighbours.append(Photos[Near]);
            }
            Dispatcher.PrefetchPictures(Neighbours);
        });
    const qint64 LongestStall = HoldArrowKey(Preview, Photos, [] { QTest::qWait(1000); });
    // The connection is removed after the test, so later previews no longer prefetch.
    QObject::disconnect(Prefetching);
    Verdict("arrow key held through 200 photos: longest UI stall", double(LongestStall), 50);
    const TPicturePrefetcher &Prefetcher = Dispatcher.Picture().Prefetcher();
    // Bytes are divided by 1,048,576 to give MiB.
    std::printf("  decoded ahead: %d, cache %.1f MiB in %d pictures\n", Prefetcher.DecodesRun(),
                Prefetcher.Cache().Bytes() / 1048576.0, Prefetcher.Cache().Count());
}

} // namespace

int main(int argc, char **argv)
{
    // Unlike the other benchmarks, this one always uses the offscreen platform, even if the caller
    // set another.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/tidymoor-bench-XXXXXX"));
    TPreview Preview;
    TPreviewDispatcher &Dispatcher = Preview.Dispatcher;

    // The HEIC rows run with a small and a large thumbnail, and only when the build reads HEIF.
    if (TPhotoFormats::IsAvailable(TPhotoFormat::Heif)) {
        HeicRow(Dispatcher, Scratch.filePath(QStringLiteral("phone.heic")), 320);
        HeicRow(Dispatcher, Scratch.filePath(QStringLiteral("large-thumb.heic")), 1024);
    } else {
        std::printf("this build reads no HEIF: HEIC rows skipped\n");
    }

    if (TPhotoFormats::IsAvailable(TPhotoFormat::CameraRaw)) {
        const QString Raw = Scratch.filePath(QStringLiteral("camera.dng"));
        Write(Raw, TTestPhotos::Dng(QSize(6000, 4000), Scene(4800, 3200, 5), 6));
        Verdict("RAW with an embedded preview, select to shown", BestSelectToShown(Dispatcher, Raw), 100);
    } else {
        std::printf("this build reads no camera RAW: RAW row skipped\n");
    }

    QStringList Large;
    // The 12 JPEGs of 4000 × 3000, named large00 to large11, are 12 MP each.
    for (int i = 0; i < 12; ++i) {
        Large.append(Scratch.filePath(QStringLiteral("large%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
        Write(Large.last(), TTestPictures::Jpeg(Scene(4000, 3000, i)));
    }
    PrefetchedSteps(Dispatcher, Large);

    QStringList Photos;
    // The 200 JPEGs of 2400 × 1600 are named p000 to p199.
    for (int i = 0; i < 200; ++i) {
        Photos.append(Scratch.filePath(QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
        Write(Photos.last(), TTestPictures::Jpeg(Scene(2400, 1600, i)));
    }
    // Pictures prefetched by the step test are dropped, so the held-key run starts without them.
    Dispatcher.Picture().DropPrefetched();
    HeldArrowKey(Preview, Photos);
    return 0;
}
