#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The main window's idle-time work: what handlers only requested (a settings
// save, the focus back to the file list), the tasks of the first quiet moment,
// and writing unsaved settings files. It runs from a zero-time single-shot timer
// that is started only when there is work, never as a busy loop, and it never
// re-enters itself from inside one of its own dialogs.
class TIdleProcessor : public QObject
{
    Q_OBJECT

public:
    enum class TRequest { SaveCoreSettings = 2, ReturnFocus = 3 };

    struct TSteps
    {
        std::function<bool()> StartupFinished;
        std::function<bool()> FirstIdle; // false when the program is ending
        std::function<void()> SaveCoreSettings;
        std::function<void()> ReturnFocus;
        std::function<bool()> HasUnsavedFiles;
        std::function<bool()> FlushFiles; // false when a file could not be written
    };

    explicit TIdleProcessor(TSteps Steps, QObject *Parent = nullptr);

    // Requests are kept apart, so that asking for the focus cannot drop a pending save.
    void Request(TRequest Kind);
    bool IsPending(TRequest Kind) const;

    // Runs the idle work at the next quiet moment.
    void Schedule();

    bool FirstIdleDone() const { return fFirstIdleDone; }
    bool IsRunning() const { return fRunning; }

    // The idle work itself; the timer calls it.
    void RunNow();

private:
    bool HasPendingWork() const;
    void ScheduleIfPending();

    TSteps fSteps;
    QTimer fTimer;
    bool fSavePending = false;
    bool fFocusPending = false;
    bool fRunning = false;
    bool fFirstIdleDone = false;
    bool fEnding = false; // the first idle tasks ended the program
    // After a failed write the files stay unsaved; retrying on every quiet moment
    // would spin, so the next try waits for new work.
    bool fFlushFailed = false;
};
