#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

// Shared by the browsing benchmarks: fixtures of many files on a RAM disk when
// there is one (creating 100,000 files on a real disk takes minutes), and timing.
namespace BenchFixture {

inline QString ScratchParent()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

// Folders x FilesPerFolder small files under Root (Folders 0: all in Root itself).
inline void MakeFiles(const QString &Root, int Folders, int FilesPerFolder)
{
    const int Groups = Folders > 0 ? Folders : 1;
    for (int Group = 0; Group < Groups; ++Group) {
        const QString Folder = Folders > 0 ? Root + QStringLiteral("/folder%1").arg(Group) : Root;
        QDir().mkpath(Folder);
        for (int I = 0; I < FilesPerFolder; ++I) {
            QFile File(Folder + QStringLiteral("/file%1.txt").arg(I));
            if (File.open(QIODevice::WriteOnly))
                File.write(QByteArray(1 + I % 200, 'x'));
        }
    }
}

// The best of Runs timings of Work, in milliseconds.
inline double BestMs(int Runs, const std::function<void()> &Work)
{
    double Best = 1e18;
    for (int Run = 0; Run < Runs; ++Run) {
        QElapsedTimer Timer;
        Timer.start();
        Work();
        Best = std::min(Best, Timer.nsecsElapsed() / 1e6);
    }
    return Best;
}

inline void PrintRatio(const char *What, double Ours, double Baseline, double Target)
{
    std::printf("%-48s %9.1f ms vs %9.1f ms  ratio %.2f (target <= %.2f) %s\n", What, Ours, Baseline,
                Ours / Baseline, Target, Ours / Baseline <= Target ? "OK" : "MISSED");
}

} // namespace BenchFixture
