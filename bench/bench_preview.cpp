// Speed of the preview: a large photo from selection to screen against a plain
// full-size decode, scrolling through pictures by key repeat, and a huge text
// file. Prints times and ratios measured in the same run.
#include "BenchFixture.h"
#include "preview/TPictureLoader.h"
#include "preview/TPreviewHandOff.h"
#include "preview/ui/TPicturePanel.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewPanels.h"
#include "support/TFakePreviewShell.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTest>

#include <unistd.h>

namespace {

QByteArray Jpeg(int Width, int Height, int Seed)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    QPainter Painter(&Image);
    Painter.fillRect(Image.rect(), QColor::fromHsv(Seed * 37 % 360, 160, 200));
    for (int i = 0; i < 40; ++i)
        Painter.drawEllipse(QPoint(Width * i / 40, Height / 2), Width / 20, Height / 3);
    Painter.end();
    QByteArray File;
    QBuffer Buffer(&File);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "JPG", 90);
    return File;
}

void Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly))
        File.write(Bytes);
}

qint64 ResidentBytes()
{
    QFile Statm(QStringLiteral("/proc/self/statm"));
    if (!Statm.open(QIODevice::ReadOnly))
        return 0;
    return Statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Milliseconds from ActOnSelected to the preview on screen.
double SelectToShown(TPreviewDispatcher &Dispatcher, const QString &Path)
{
    bool Shown = false;
    const QMetaObject::Connection Watch = QObject::connect(&Dispatcher, &TPreviewDispatcher::Previewed,
                                                           [&](const QString &P) { Shown = Shown || P == Path; });
    QElapsedTimer Clock;
    Clock.start();
    Dispatcher.ActOnSelected(Path, -1, false);
    if (!QTest::qWaitFor([&] { return Shown; }, 20000))
        std::printf("%s was not shown within 20 s\n", qPrintable(Path));
    const double Ms = Clock.nsecsElapsed() / 1e6;
    QObject::disconnect(Watch);
    return Ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/tidymoor-bench-XXXXXX"));
    TPreviewPanels Panels;
    Panels.resize(900, 650);
    Panels.show();
    TFakePreviewShell Shell;
    Shell.TypeOf = [](const QString &Ext) {
        return Ext == QLatin1String("JPG") ? etImage : Ext == QLatin1String("LOG") ? etText : etNotSet;
    };
    TPreviewDispatcher Dispatcher(Panels, Shell);
    QObject::connect(&Dispatcher, &TPreviewDispatcher::PanelWanted, &Panels, &TPreviewPanels::BringToFront);

    // A 6000 x 4000 photo.
    const QString Photo = Scratch.filePath(QStringLiteral("photo.jpg"));
    Write(Photo, Jpeg(6000, 4000, 1));
    const double Full = BenchFixture::BestMs(3, [&] { QImageReader(Photo).read(); });
    double Shown = 1e18;
    for (int Run = 0; Run < 3; ++Run) {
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
    TPreviewHandOff HandOff;
    HandOff.Release();
    int &Row = Shell.Row;
    Row = 0;
    QObject::connect(&HandOff, &TPreviewHandOff::Dispatch, &Dispatcher, &TPreviewDispatcher::ActOnSelected);
    const int DecodesBefore = Dispatcher.Picture().Loader().DecodesRun();
    QElapsedTimer Tick;
    qint64 LongestStall = 0, LastTick = 0;
    QTimer Probe;
    QObject::connect(&Probe, &QTimer::timeout, [&] {
        LongestStall = std::max(LongestStall, Tick.elapsed() - LastTick);
        LastTick = Tick.elapsed();
    });
    Tick.start();
    Probe.start(5);
    bool LastShown = false;
    QObject::connect(&Dispatcher, &TPreviewDispatcher::Previewed,
                     [&](const QString &P) { LastShown = LastShown || P == Pictures.last(); });
    for (Row = 0; Row < Pictures.size(); ++Row) {
        HandOff.SetFileList(Pictures[Row], false, Row);
        QTest::qWait(30);
    }
    --Row;
    QElapsedTimer AfterLastKey;
    AfterLastKey.start();
    if (!QTest::qWaitFor([&] { return LastShown; }, 20000))
        std::printf("the last picture was not shown within 20 s\n");
    const qint64 LastLatency = AfterLastKey.elapsed();
    Probe.stop();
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
            while (Block.size() < 1024 * 1024)
                Block += Line;
            for (int i = 0; i < 200; ++i)
                File.write(Block);
        }
    }
    const qint64 Before = ResidentBytes();
    const double TextMs = SelectToShown(Dispatcher, Log);
    const qint64 Growth = ResidentBytes() - Before;
    std::printf("200 MiB text file: shown in %.1f ms (target <= 1000), memory growth %.1f MiB (target < 64)\n", TextMs,
                Growth / 1048576.0);
    return 0;
}
