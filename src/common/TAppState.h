#pragma once

#include <QObject>
#include <QPointer>

// Program-wide state of the shell, one instance for the whole run.
struct TAppState
{
    bool SecondInstance = false;
    bool StartupFinished = false;
    double DPIScaleFactor = 0.0;
    QString DataFolder; // with a trailing '/'
    // The modal dialog on screen, so that activating the main window returns the user to it.
    QPointer<QObject> CurrentModalDialog;

    static TAppState &Instance();
};
