#pragma once

#include "app/TIdleProcessor.h"
#include "app/ui/TfmMain.h"
#include "common/TDataFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QString>

#include <functional>

// Shared by the benchmarks that drive the real main window.
namespace BenchWindow {

// Spins the event loop until Done (a benchmark's own driver; the program never does this),
// looking every SliceMs: timings of a few milliseconds want a short slice.
inline void WaitFor(const std::function<bool()> &Done, int SliceMs = 5)
{
    QElapsedTimer Limit;
    Limit.start();
    while (!Done()) {
        if (Limit.elapsed() > 600000)
            qFatal("gave up waiting");
        QApplication::processEvents(QEventLoop::AllEvents, SliceMs);
    }
}

// Points HOME and the XDG folders into Home, so the window never touches the user's own files,
// and runs the window offscreen unless QT_QPA_PLATFORM says otherwise. Before the QApplication.
inline void UseTemporaryHome(const QString &Home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", Home.toUtf8());
    for (const char *Name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(Name, (Home + QStringLiteral("/.") + QString::fromLatin1(Name).toLower()).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (Home + QStringLiteral("/run")).toUtf8());
    QDir().mkpath(Home + QStringLiteral("/run"));
    QFile::setPermissions(Home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Makes the data folder in the temporary home; before the window is built.
inline void EstablishDataFolder()
{
    if (!TDataFolder::Establish().isEmpty())
        qFatal("no data folder");
}

// Shows the window and waits until its start-up has finished.
inline void ShowAndWait(TfmMain &Window)
{
    Window.show();
    WaitFor([&] { return Window.Idle().FirstIdleDone(); });
}

// A key press and release, as the keyboard sends them, to Target.
inline void TypeKey(QWidget *Target, Qt::Key Key, const QString &Text = QString())
{
    QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(Target, &Press);
    QApplication::sendEvent(Target, &Release);
}

} // namespace BenchWindow
