#pragma once

#include <QPointer>
#include <QObject>

#include <atomic>

// Program-wide state of the shell, one instance for the whole run.
struct TAppState
{
    bool SecondInstance = false;
    bool StartupFinished = false;
    bool VLCAvailable = false;
    bool FirstPlayback = true;
    double DPIScaleFactor = 0.0;
    // Asks the running batch to stop before its next file; the idle processing
    // drops a request that no batch took up.
    std::atomic<bool> CancelRequested{false};
    QString DataFolder; // with a trailing '/'
    // The modal dialog on screen, so that activating the main window returns the user to it.
    QPointer<QObject> CurrentModalDialog;

    static TAppState &Instance();
};
