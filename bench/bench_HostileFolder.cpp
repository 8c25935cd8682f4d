// Browses a folder of files made to hurt a previewer through the real main
// window (offscreen): a one-line 8 MiB text, RTF of a million formatting runs
// and RTF nested 10,000 deep, a PNG declaring 100,000 x 100,000 pixels, a GIF
// decompression bomb, a truncated JPEG, an empty file, a named pipe, a socket,
// a symlink loop, a 5,000-page PDF and a web page naming a pipe. Each is
// selected in the list in turn; printed per file: the longest stall of the UI
// thread (target <= 100 ms), the time until its preview or explanation shows
// (target <= 1 s, the hand-off's pause after a selection included), and at the
// end how much the memory grew (target < 256 MiB).
// Usage: bench_HostileFolder
// Runs in a temporary home: the window's settings never touch the user's own.

#include "BenchFixture.h"
#include "BenchWindow.h"
#include "StallMeter.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewHost.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLocalServer>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

using BenchWindow::UseTemporaryHome;
using BenchWindow::WaitFor;

namespace {

constexpr double StallTargetMs = 100;
constexpr double ShowTargetMs = 1000;
constexpr double GrowthTargetMiB = 256;

void Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
        qFatal("cannot write %s", qPrintable(Path));
}

QByteArray BigEndian32(quint32 Value)
{
    const char Bytes[] = {char(Value >> 24), char(Value >> 16), char(Value >> 8), char(Value)};
    return QByteArray(Bytes, 4);
}

quint32 Crc32(const QByteArray &Bytes)
{
    quint32 Crc = 0xFFFFFFFFu;
    for (const char Byte : Bytes) {
        Crc ^= quint8(Byte);
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
    }
    return ~Crc;
}

QByteArray PngChunk(const QByteArray &Type, const QByteArray &Data)
{
    return BigEndian32(quint32(Data.size())) + Type + Data + BigEndian32(Crc32(Type + Data));
}

// A valid PNG header that declares a picture of 100,000 x 100,000 pixels (30 GB decoded).
QByteArray HugePng()
{
    const QByteArray Header = BigEndian32(100000) + BigEndian32(100000) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", Header)
        + PngChunk("IDAT", qCompress(QByteArray(1024, '\0')).mid(4)) + PngChunk("IEND", QByteArray());
}

// A GIF whose one frame declares 65,535 x 65,535 pixels from a few bytes of data.
QByteArray GifBomb()
{
    QByteArray Gif("GIF89a\xff\xff\xff\xff\x80\x00\x00", 13);
    Gif += QByteArray("\x00\x00\x00\xff\xff\xff", 6); // two colours
    Gif += QByteArray("\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00", 10);
    Gif += QByteArray("\x02\x08", 2) + QByteArray("\x84\x8f\xa9\xcb\xed\x0f\xa3\x9c", 8);
    for (int Block = 0; Block < 2000; ++Block)
        Gif += QByteArray(1, char(200)) + QByteArray(200, char(0x55));
    return Gif + QByteArray("\x00\x3b", 2);
}

QByteArray TruncatedJpeg()
{
    QImage Noise(3000, 2000, QImage::Format_RGB32);
    for (int Y = 0; Y < Noise.height(); ++Y) {
        auto *Line = reinterpret_cast<quint32 *>(Noise.scanLine(Y));
        for (int X = 0; X < Noise.width(); ++X)
            Line[X] = QRandomGenerator::global()->generate();
    }
    QByteArray Jpeg;
    QBuffer Buffer(&Jpeg);
    Buffer.open(QIODevice::WriteOnly);
    Noise.save(&Buffer, "JPG", 90);
    return Jpeg.left(Jpeg.size() / 2);
}

QByteArray MillionRuns()
{
    QByteArray Rtf("{\\rtf1\\ansi ");
    Rtf.reserve(9 * 1000 * 1000);
    for (int Run = 0; Run < 500000; ++Run)
        Rtf += "\\b x\\b0 y";
    return Rtf + "}";
}

void LongPdf(const QString &Path)
{
    QPdfWriter Writer(Path);
    QPainter Painter(&Writer);
    for (int Page = 0; Page < 5000; ++Page) {
        if (Page > 0)
            Writer.newPage();
        Painter.drawText(200, 200, QStringLiteral("Page %1").arg(Page + 1));
    }
}

void MakeFolder(const QString &Folder, QLocalServer &Socket)
{
    QDir().mkpath(Folder);
    const auto In = [&](const char *Name) { return Folder + QLatin1Char('/') + QLatin1String(Name); };
    QByteArray Line;
    for (int Item = 0; Line.size() < 8 * 1024 * 1024; ++Item)
        Line += "{\"key" + QByteArray::number(Item) + "\":[1,2,3],\"text\":\"some words here\"},";
    Write(In("01-oneline.txt"), Line.left(8 * 1024 * 1024));
    Write(In("02-millionruns.rtf"), MillionRuns());
    Write(In("03-deep.rtf"), "{\\rtf1 " + QByteArray(10000, '{') + "deep" + QByteArray(10000, '}') + "}");
    Write(In("04-huge.png"), HugePng());
    Write(In("05-bomb.gif"), GifBomb());
    Write(In("06-cut.jpg"), TruncatedJpeg());
    Write(In("07-empty.txt"), QByteArray());
    if (::mkfifo(QFile::encodeName(In("08-pipe.txt")).constData(), 0600) != 0)
        qFatal("mkfifo failed");
    if (!Socket.listen(In("09-socket.txt")))
        qFatal("cannot make the socket");
    if (!QFile::link(In("10-loop.txt"), In("10-loop.txt")))
        qFatal("cannot make the link loop");
    LongPdf(In("11-long.pdf"));
    if (::mkfifo(QFile::encodeName(In("12-named-pipe")).constData(), 0600) != 0)
        qFatal("mkfifo failed");
    Write(In("12-page.xyz"), "<html><head><link rel='stylesheet' href='" + In("12-named-pipe").toUtf8()
                                 + "'></head><body><p>A page</p><img src='" + In("12-named-pipe").toUtf8()
                                 + "'><img src='/dev/zero'></body></html>");
}

double ResidentMiB(const char *Field)
{
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &Line : Status.readAll().split('\n')) {
        if (Line.startsWith(Field))
            return Line.mid(qstrlen(Field)).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir Home;
    UseTemporaryHome(Home.path());
    QApplication App(argc, argv);
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/tidymoor-benchXXXXXX"));
    const QString Folder = Scratch.filePath(QStringLiteral("hostile"));
    QLocalServer Socket;
    MakeFolder(Folder, Socket);

    BenchWindow::EstablishDataFolder();
    TfmMain Window;
    BenchWindow::ShowAndWait(Window);
    TBrowsingController &Browsing = Window.Wiring().Browsing();
    TFileListModel &Model = Browsing.Model();
    Browsing.ShowFolder(Folder);
    WaitFor([&] { return !Model.IsPopulating() && Model.RowOfName(QStringLiteral("12-page.xyz")) >= 0; });
    TPreviewDispatcher &Dispatcher = Window.Wiring().PreviewHost().Dispatcher();
    QString Previewed;
    QObject::connect(&Dispatcher, &TPreviewDispatcher::Previewed, [&](const QString &Path) { Previewed = Path; });

    const double StartMiB = ResidentMiB("VmRSS:");
    TStallMeter Meter;
    double WorstStall = 0;
    bool Missed = false;
    std::printf("browsing a hostile folder through the main window\n");
    std::printf("%-22s %14s %14s\n", "file", "longest stall", "shown after");
    const QStringList Names = QDir(Folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &Name : Names) {
        const int Row = Model.RowOfName(Name);
        if (Row < 0)
            continue;
        const QString Path = Folder + QLatin1Char('/') + Name;
        // Entries that are no regular file are never opened, so nothing shows for them.
        const bool Shows = QFileInfo(Path).isFile();
        Previewed.clear();
        QElapsedTimer Timer;
        Timer.start();
        Meter.Reset();
        Browsing.SelectRow(Row);
        WaitFor([&] { return Previewed == Path || Timer.elapsed() > (Shows ? 10000 : 1500); });
        const double ShownMs = Previewed == Path ? Timer.nsecsElapsed() / 1e6 : -1;
        WaitFor([&] { return Timer.elapsed() > 1500; }); // what follows the preview counts too
        const double StallMs = Meter.LongestMs();
        WorstStall = std::max(WorstStall, StallMs);
        const bool Late = Shows && (ShownMs < 0 || ShownMs > ShowTargetMs);
        Missed = Missed || Late || StallMs > StallTargetMs;
        const QString Shown = !Shows ? QStringLiteral("(not opened)")
            : ShownMs < 0            ? QStringLiteral("never")
                                     : QStringLiteral("%1 ms").arg(ShownMs, 0, 'f', 0);
        std::printf("%-22s %11.1f ms %14s %s\n", qPrintable(Name), StallMs, qPrintable(Shown),
                    Late || StallMs > StallTargetMs ? "MISSED" : "OK");
    }
    const double GrowthMiB = ResidentMiB("VmHWM:") - StartMiB;
    std::printf("%-48s %9.1f ms  (target <= %.0f ms) %s\n", "longest stall of the UI thread", WorstStall, StallTargetMs,
                WorstStall <= StallTargetMs ? "OK" : "MISSED");
    std::printf("%-48s %9.1f MiB (target < %.0f MiB) %s\n", "memory growth (peak resident over the start)", GrowthMiB,
                GrowthTargetMiB, GrowthMiB < GrowthTargetMiB ? "OK" : "MISSED");
    std::printf("every file within both targets: %s\n", Missed ? "MISSED" : "OK");
    Window.close();
    return 0;
}
