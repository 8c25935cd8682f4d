// Start-up as the user meets it: the program is launched as a process, in a
// temporary home, on a folder, and the time from the launch to the file list's
// first painted rows is taken (the program writes a line then when
// TIDYMOOR_TRACE_STARTUP is set). Folders: an empty one and one of 100,000 files.
// Then the peak memory of a start in the empty folder, read once start-up has
// settled and before any media or PDF was shown.
// Usage: bench_StartUp [runs, default 5]

#include "BenchFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char *FirstRowsLine = "tidymoor: first rows painted";

struct TLaunch
{
    double FirstRowsMs = -1;
    double PeakMiB = -1;
};

QProcessEnvironment HomeEnvironment(const QString &Home)
{
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("HOME"), Home);
    for (const char *Name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        Env.insert(QLatin1String(Name), Home + QStringLiteral("/.") + QString::fromLatin1(Name).toLower());
    Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home + QStringLiteral("/run"));
    Env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (!Env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Env.insert(QStringLiteral("TIDYMOOR_TRACE_STARTUP"), QStringLiteral("1"));
    return Env;
}

// A returning user's settings: the licence accepted and What's New seen.
void PrepareHome(const QString &Home)
{
    QDir().mkpath(Home + QStringLiteral("/Documents/Tidymoor"));
    QDir().mkpath(Home + QStringLiteral("/run"));
    QFile::setPermissions(Home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile Settings(Home + QStringLiteral("/Documents/Tidymoor/Tidymoor.ini"));
    if (Settings.open(QIODevice::WriteOnly))
        Settings.write("[DocsShown]\n0.1-EULA=1\n0.1.0-WHATSNEW=1\n");
}

double PeakMiB(qint64 Pid)
{
    QFile Status(QStringLiteral("/proc/%1/status").arg(Pid));
    if (!Status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &Line : Status.readAll().split('\n')) {
        if (Line.startsWith("VmHWM:"))
            return Line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Launches the program on Folder; SettleMs after the first rows, the peak memory is read.
TLaunch Launch(const QString &Folder, int SettleMs)
{
    QTemporaryDir Home;
    PrepareHome(Home.path());
    QProcess Program;
    Program.setProcessEnvironment(HomeEnvironment(Home.path()));
    Program.setProcessChannelMode(QProcess::SeparateChannels);
    Program.setStandardOutputFile(QProcess::nullDevice());
    // The line comes on stderr: waiting for the other channel would round every time up to the next 100 ms.
    Program.setReadChannel(QProcess::StandardError);
    TLaunch Result;
    QElapsedTimer Timer;
    Timer.start();
    Program.start(QStringLiteral(TIDYMOOR_EXECUTABLE), {Folder});
    QByteArray Errors;
    while (Result.FirstRowsMs < 0 && Timer.elapsed() < 60000) {
        if (!Program.waitForReadyRead(100) && Program.state() == QProcess::NotRunning)
            break;
        Errors += Program.readAllStandardError();
        if (Errors.contains(FirstRowsLine))
            Result.FirstRowsMs = Timer.nsecsElapsed() / 1e6;
    }
    if (Result.FirstRowsMs < 0)
        qFatal("the program did not report its first rows: %s", Errors.constData());
    QThread::msleep(SettleMs);
    Result.PeakMiB = PeakMiB(Program.processId());
    Program.terminate();
    if (!Program.waitForFinished(10000))
        Program.kill();
    Program.waitForFinished(2000);
    return Result;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

void PrintTime(const char *What, double Ms, double TargetMs)
{
    std::printf("%-52s %8.1f ms  (target <= %.0f ms) %s\n", What, Ms, TargetMs, Ms <= TargetMs ? "OK" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    const int Runs = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 5);
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/tidymoor-benchXXXXXX"));
    const QString Empty = Scratch.filePath(QStringLiteral("empty"));
    const QString Many = Scratch.filePath(QStringLiteral("many"));
    QDir().mkpath(Empty);
    BenchFixture::MakeFiles(Many, 0, 100000);

    std::vector<double> EmptyMs;
    std::vector<double> ManyMs;
    std::vector<double> PeakMiB;
    for (int Run = 0; Run < Runs; ++Run) {
        EmptyMs.push_back(Launch(Empty, 0).FirstRowsMs);
        ManyMs.push_back(Launch(Many, 0).FirstRowsMs);
    }
    // Long enough for start-up to end, the media library included.
    for (int Run = 0; Run < std::min(Runs, 3); ++Run)
        PeakMiB.push_back(Launch(Empty, 3000).PeakMiB);

    std::printf("start-up of the launched program, median of %d runs (%s)\n", Runs,
                qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "offscreen" : qgetenv("QT_QPA_PLATFORM").constData());
    PrintTime("launch to the first rows painted, empty folder", Median(EmptyMs), 250);
    PrintTime("launch to the first rows painted, 100,000 files", Median(ManyMs), 500);
    const double Peak = Median(PeakMiB);
    std::printf("%-52s %8.1f MiB (target <= 50 MiB) %s\n", "peak memory, empty folder, nothing played", Peak,
                Peak <= 50 ? "OK" : "MISSED");
    return 0;
}
