#pragma once

#include <QThreadPool>

#include <atomic>
#include <memory>

// Work for a preview, run off the UI thread, where only the newest request
// counts: each Start supersedes the ones before, a superseded task that has not
// begun is skipped, and a running one can ask IsLatest before it hands its
// result back. The destructor waits for a running task.
class TLatestWork
{
public:
    explicit TLatestWork(int Threads = 2);
    ~TLatestWork();

    TLatestWork(const TLatestWork &) = delete;
    TLatestWork &operator=(const TLatestWork &) = delete;

    // Work is called with its ticket on a pool thread.
    template <class TWork>
    quint64 Start(TWork Work)
    {
        const quint64 Ticket = ++*fLatest;
        fPool.start([Latest = fLatest, Ticket, Work = std::move(Work)]() mutable {
            if (*Latest == Ticket)
                Work(Ticket);
        });
        return Ticket;
    }
    // Safe from any thread.
    bool IsLatest(quint64 Ticket) const { return *fLatest == Ticket; }
    // On the owner's thread: Report is called while Ticket is the newest; an
    // object made by the work that the report left without a parent is freed.
    template <class TObject, class TReport>
    void HandOver(quint64 Ticket, TObject *Made, TReport Report) const
    {
        if (IsLatest(Ticket))
            Report();
        if (Made && !Made->parent())
            delete Made;
    }
    void Cancel();

private:
    std::shared_ptr<std::atomic<quint64>> fLatest;
    QThreadPool fPool;
};
