#pragma once

#include "fileops/TFileJob.h"

#include <QSemaphore>

// A file command that runs until the test lets it end (or cancels it).
class THeldJob : public TFileJob
{
public:
    ~THeldJob() override { StopWorker(); }

    QSemaphore Release;

protected:
    void Work() override
    {
        while (!Release.tryAcquire(1, 10) && !CancelFlag().IsRequested()) {
        }
    }
};
