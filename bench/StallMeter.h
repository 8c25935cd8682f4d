#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <utility>

// The longest gap between the ticks of a 5 ms timer on the UI thread: how long
// the window did not answer, with the processor time the thread used in that gap
// and the time it waited for a processor (a loaded machine shows as waiting).
class TStallMeter
{
public:
    struct TStall
    {
        double Ms = 0;
        double WorkedMs = 0;
        double WaitedMs = 0;
    };

    TStallMeter()
    {
        fTimer.setInterval(5);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Tick(); });
        Reset();
        fTimer.start();
    }
    TStall Longest() const { return fLongest; }
    double LongestMs() const { return fLongest.Ms; }
    // Starts a new measurement.
    void Reset()
    {
        fLongest = TStall();
        fLast = Now();
        fSince.start();
    }

private:
    // Processor time of this thread, and its time waiting on the run queue (ms).
    static std::pair<double, double> Now()
    {
        timespec Cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Cpu);
        unsigned long long Run = 0;
        unsigned long long Waited = 0;
        if (FILE *Stat = std::fopen("/proc/thread-self/schedstat", "r")) {
            if (std::fscanf(Stat, "%llu %llu", &Run, &Waited) != 2)
                Waited = 0;
            std::fclose(Stat);
        }
        return {Cpu.tv_sec * 1e3 + Cpu.tv_nsec / 1e6, Waited / 1e6};
    }

    void Tick()
    {
        const double Gap = fSince.nsecsElapsed() / 1e6;
        const auto Current = Now();
        if (Gap > fLongest.Ms)
            fLongest = {Gap, Current.first - fLast.first, Current.second - fLast.second};
        fLast = Current;
        fSince.restart();
    }

    QTimer fTimer;
    QElapsedTimer fSince;
    std::pair<double, double> fLast;
    TStall fLongest;
};
