#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe that must never be opened for reading: a reader would block for
// good. Should one block past the time limit, the guard opens the pipe's other
// end and closes it, so the reader gets an empty file and the test ends and
// fails on Tripped() instead of hanging.
class TPipeGuard
{
public:
    TPipeGuard(const QString &Path, std::chrono::milliseconds Limit)
        : fPath(QFile::encodeName(Path))
        , fMade(::mkfifo(fPath.constData(), 0600) == 0)
        , fWatch([this, Limit] { Watch(Limit); })
    {
    }

    ~TPipeGuard()
    {
        {
            std::lock_guard<std::mutex> Lock(fMutex);
            fDone = true;
        }
        fWake.notify_all();
        fWatch.join();
    }

    bool Made() const { return fMade; }
    // True when a reader had to be let go.
    bool Tripped() const { return fTripped; }

private:
    void Watch(std::chrono::milliseconds Limit)
    {
        std::unique_lock<std::mutex> Lock(fMutex);
        // Past the limit, any reader that comes is let go at once.
        for (auto Wait = Limit; !fWake.wait_for(Lock, Wait, [this] { return fDone; });
             Wait = std::chrono::milliseconds(50)) {
            const int Writer = ::open(fPath.constData(), O_WRONLY | O_NONBLOCK);
            if (Writer >= 0) {
                fTripped = true;
                ::close(Writer);
            }
        }
    }

    QByteArray fPath;
    bool fMade;
    std::atomic<bool> fTripped{false};
    std::mutex fMutex;
    std::condition_variable fWake;
    bool fDone = false;
    std::thread fWatch;
};
