#pragma once

#include <QObject>
#include <QTimer>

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

    // The work itself, which the window does.
    class TWork
    {
    public:
        virtual ~TWork() = default;
        virtual bool StartupFinished() const = 0;
        // False when the program is ending.
        virtual bool FirstIdle() = 0;
        virtual void SaveCoreSettings() = 0;
        virtual void ReturnFocus() = 0;
        virtual bool HasUnsavedFiles() const = 0;
        // False when a file could not be written.
        virtual bool FlushFiles() = 0;
    };

    explicit TIdleProcessor(TWork &Work, QObject *Parent = nullptr);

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

    TWork &fWork;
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
