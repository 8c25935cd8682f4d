/*
 * Cancel bumps the shared ticket counter so that every ticket handed out goes stale, and drops the
 * queued tasks.
 */
#include "preview/TLatestWork.h"

TLatestWork::TLatestWork(int Threads)
    : fLatest(std::make_shared<std::atomic<quint64>>(0))
{
    fPool.setMaxThreadCount(Threads);
}

TLatestWork::~TLatestWork()
{
    Cancel();
    fPool.waitForDone();
}

void TLatestWork::Cancel()
{
    ++*fLatest;
    fPool.clear();
}
