/*
 * Wraps each event delivery in a try block, so any exception that escapes goes to the crash
 * reporter and the event counts as unhandled by returning false.
 */
#include "tools/ui/TApplication.h"

#include "tools/TCrashReporter.h"

TApplication::TApplication(int &Argc, char **Argv)
    : QApplication(Argc, Argv)
{
}

bool TApplication::notify(QObject *Receiver, QEvent *Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        TCrashReporter::Report(TCrashReporter::CurrentErrorText());
    }
    return false;
}
