// Moves many small files within one file system as one command, through the
// operation records and their history lines, and compares the time with `mv`.
// Usage: bench_MoveSmallFiles [file count, default 10000]

#include "fileops/TFileOps.h"
#include "fileops/THistoryWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Creates Count files of 512 'x' bytes each and returns their bare names, not their paths. Any
// failed open or short write stops the run through qFatal, so every returned name exists on disk
// with its full size.
QStringList MakeFiles(const QString &Folder, int Count)
{
    QDir().mkpath(Folder);
    QStringList Names;
    for (int I = 0; I < Count; ++I) {
        // The index is zero-padded to five digits, so I = 7 gives "photo_00007.jpg" and names sort
        // in creation order up to 99,999.
        const QString Name = QStringLiteral("photo_%1.jpg").arg(I, 5, 10, QLatin1Char('0'));
        QFile File(Folder + QLatin1Char('/') + Name);
        if (!File.open(QIODevice::WriteOnly) || File.write(QByteArray(512, 'x')) != 512)
            qFatal("cannot create the test files in %s", qPrintable(Folder));
        Names.append(Name);
    }
    return Names;
}

// Counts the history lines instead of keeping them.
struct TLineCounter final : THistoryWriter
{
    int Lines = 0;
    // Every argument is ignored; each history line only adds one to Lines.
    void Write(const QString &, const QString &, bool, bool, const QString &) override { ++Lines; }
};

qint64 MoveWithOperations(const QString &From, const QString &To, const QStringList &Names)
{
    TFileOps Ops;
    TLineCounter Counter;
    // Every history line the moves produce reaches Counter, which the check after the loop relies
    // on.
    Ops.SetHistoryWriter(Counter);
    QElapsedTimer Timer;
    Timer.start();
    // The sequence number is taken once and shared by every request, so all the moves form one
    // command.
    const int Seq = Ops.GetNextSeq();
    for (const QString &Name : Names) {
        const int Index =
            Ops.AddOp(TOpRequest::Of(otMove, From + QLatin1Char('/') + Name, To + QLatin1Char('/') + Name, Seq));
        // Each request is added and then executed at once, and both steps are inside the timed
        // span. A failed move stops the benchmark, so a time is never reported for a partial move.
        if (!Ops.ExecuteOp(Index, false))
            qFatal("move of %s failed", qPrintable(Name));
    }
    // The time is read before the line count is checked, so the check is not part of the measure.
    const qint64 Elapsed = Timer.nsecsElapsed();
    if (Counter.Lines != Names.size())
        qFatal("expected one history line per file");
    return Elapsed;
}

qint64 MoveWithMv(const QString &From, const QString &To, const QStringList &Names)
{
    // "-t" names the target folder first, and "--" keeps any later name that starts with '-' from
    // being read as an option. One mv process gets every path, and starting that process is
    // included in its time.
    QStringList Arguments = {QStringLiteral("-t"), To, QStringLiteral("--")};
    for (const QString &Name : Names)
        Arguments.append(From + QLatin1Char('/') + Name);
    QElapsedTimer Timer;
    Timer.start();
    QProcess Mv;
    Mv.start(QStringLiteral("mv"), Arguments);
    // waitForFinished(-1) waits without a timeout.
    if (!Mv.waitForFinished(-1) || Mv.exitCode() != 0)
        qFatal("mv failed");
    return Timer.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    // The file count comes from the first argument. Text that is not a number gives 0.
    const int Count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    QTemporaryDir Dir;
    const QString Ours = Dir.filePath(QStringLiteral("ours"));
    const QString Theirs = Dir.filePath(QStringLiteral("mv"));
    // Two separate sets of the same files let each mover start from the same input. Names comes
    // from the first set and is used for both, since both sets are made with the same count.
    const QStringList Names = MakeFiles(Ours + QStringLiteral("/from"), Count);
    MakeFiles(Theirs + QStringLiteral("/from"), Count);
    QDir().mkpath(Ours + QStringLiteral("/to"));
    QDir().mkpath(Theirs + QStringLiteral("/to"));

    const qint64 OursNs = MoveWithOperations(Ours + QStringLiteral("/from"), Ours + QStringLiteral("/to"), Names);
    const qint64 MvNs = MoveWithMv(Theirs + QStringLiteral("/from"), Theirs + QStringLiteral("/to"), Names);
    std::printf("moving %d small files within one file system\n", Count);
    std::printf("  Tidymoor: %8.1f ms\n  mv:       %8.1f ms\n", OursNs / 1e6, MvNs / 1e6);
    // A ratio above 1 means the operations were slower than mv. For example, 300 ms against 200 ms
    // gives 1.50.
    std::printf("  ratio Tidymoor/mv: %.2f (target: at most 2.00)\n", double(OursNs) / double(MvNs));
    return 0;
}
