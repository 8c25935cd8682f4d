#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// The longest gap between the ticks of a 5 ms timer on the UI thread: how long
// the window did not answer.
class TStallMeter
{
public:
    TStallMeter()
    {
        fTimer.setInterval(5);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            fLongest = std::max(fLongest, fSince.nsecsElapsed() / 1e6);
            fSince.restart();
        });
        fSince.start();
        fTimer.start();
    }
    double LongestMs() const { return fLongest; }
    // Starts a new measurement.
    void Reset()
    {
        fLongest = 0;
        fSince.restart();
    }

private:
    QTimer fTimer;
    QElapsedTimer fSince;
    double fLongest = 0;
};
