// Copies one large file to another file system (/dev/shm) and compares the
// throughput with `cp`. Usage: bench_CopyLargeFile [size in MiB, default 1024]
// The size shrinks to fit when /dev/shm has too little room for two copies.

#include "platform/TSafeFileOps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Writes exactly Size bytes in 1 MiB blocks of a repeating byte pattern, so the file is not all
// zeros.
void MakeFile(const QString &Path, qint64 Size)
{
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(Path));
    QByteArray Block(1 << 20, Qt::Uninitialized);
    for (int I = 0; I < Block.size(); ++I)
        Block[I] = char(I * 31);
    // The last write is cut short to land on Size: 2.5 MiB is written as 1, 1 and then 0.5 MiB.
    for (qint64 Written = 0; Written < Size; Written += Block.size())
        File.write(Block.constData(), qMin<qint64>(Block.size(), Size - Written));
}

qint64 TimeOurs(const QString &From, const QString &To)
{
    // Removes the target first, so each run copies into a fresh file; the time is returned in
    // nanoseconds.
    QFile::remove(To);
    QElapsedTimer Timer;
    Timer.start();
    int Reports = 0;
    TCopyControl Control;
    Control.Progress = [&Reports](qint64, qint64) { ++Reports; };
    if (!TSafeFileOps::Copy(From, To, false, Control).Ok())
        qFatal("copy failed");
    return Timer.nsecsElapsed();
}

qint64 TimeCp(const QString &From, const QString &To)
{
    QFile::remove(To);
    QElapsedTimer Timer;
    Timer.start();
    QProcess Cp;
    // "--" keeps a path that starts with a dash from being read as an option of cp.
    Cp.start(QStringLiteral("cp"), {QStringLiteral("--"), From, To});
    if (!Cp.waitForFinished(-1) || Cp.exitCode() != 0)
        qFatal("cp failed");
    return Timer.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    // The argument is in MiB and the shift by 20 turns it into bytes: 1024 gives 1 GiB.
    qint64 Size = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024) << 20;
    const std::optional<qint64> Room = TSafeFileOps::AvailableSpace(QStringLiteral("/dev/shm"));
    // Capped at a third of the free room in /dev/shm, and never below 1 MiB: 1.5 GiB free gives a
    // 512 MiB file. With no figure for the room, the size stays as asked.
    if (Room && *Room / 3 < Size)
        Size = std::max<qint64>(*Room / 3, 1 << 20);

    QTemporaryDir Source;
    QTemporaryDir Target(QStringLiteral("/dev/shm/tidymoor-bench-XXXXXX"));
    if (!Source.isValid() || !Target.isValid())
        qFatal("no room for the benchmark");
    const QString From = Source.filePath(QStringLiteral("big.bin"));
    MakeFile(From, Size);

    // Best of three runs each, alternating, so that neither side gets the warm cache alone.
    qint64 Ours = 0;
    qint64 Cp = 0;
    for (int Round = 0; Round < 3; ++Round) {
        const qint64 CpRun = TimeCp(From, Target.filePath(QStringLiteral("cp.bin")));
        QFile::remove(Target.filePath(QStringLiteral("cp.bin")));
        const qint64 OursRun = TimeOurs(From, Target.filePath(QStringLiteral("ours.bin")));
        QFile::remove(Target.filePath(QStringLiteral("ours.bin")));
        // The first round sets both times, and later rounds keep only the smaller one.
        Cp = Round == 0 ? CpRun : std::min(Cp, CpRun);
        Ours = Round == 0 ? OursRun : std::min(Ours, OursRun);
    }
    const double MiB = double(Size) / (1 << 20);
    std::printf("copying a %.0f MiB file to another file system\n", MiB);
    std::printf("  Tidymoor: %8.1f MiB/s\n  cp:       %8.1f MiB/s\n", MiB / (Ours / 1e9), MiB / (Cp / 1e9));
    // Dividing cp's time by ours gives our throughput over cp's, so above 1 means faster than cp.
    std::printf("  throughput ratio Tidymoor/cp: %.2f (target: at least 0.80)\n", double(Cp) / double(Ours));
    return 0;
}
