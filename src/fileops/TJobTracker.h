#pragma once

#include <QObject>

class TFileJob;

// Knows, for the whole program, whether a file command runs: the window, the
// pickers and the menus ask it before they start anything that touches files.
// A tracked job counts as running until its Finished.
class TJobTracker : public QObject
{
    Q_OBJECT

public:
    enum class TScope {
        Menus,  // the menus and buttons take no other command meanwhile
        Window, // besides, the window's working half takes no input
    };

    // Told when a command cannot start because a batch is running.
    static constexpr const char *WaitForBatch =
        "Files are being moved or copied. Please try again once that operation has finished.";

    using QObject::QObject;

    // Call before connecting to Job's Finished, so that whoever hears of the end finds the tracker idle.
    void Track(TFileJob &Job, TScope Scope);

    bool Busy() const { return fRunning > 0; }
    bool WindowLocked() const { return fLocking > 0; }

signals:
    void BusyChanged(bool Busy);
    void WindowLockChanged(bool Locked);

private:
    void Ended(TScope Scope);

    int fRunning = 0;
    int fLocking = 0;
};
