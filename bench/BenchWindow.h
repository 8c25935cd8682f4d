#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

// Points HOME and the XDG folders into Home, so the window never touches the user's own files.
inline void UseTemporaryHome(const QString &Home)
{
    qputenv("HOME", Home.toUtf8());
    for (const char *Name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(Name, (Home + QStringLiteral("/.") + QString::fromLatin1(Name).toLower()).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (Home + QStringLiteral("/run")).toUtf8());
    QDir().mkpath(Home + QStringLiteral("/run"));
    QFile::setPermissions(Home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace BenchWindow
