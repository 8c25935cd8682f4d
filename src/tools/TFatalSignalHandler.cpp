#include "tools/TFatalSignalHandler.h"

#include "common/TClock.h"
#include "tools/TCrashReport.h"
#include "common/TTrace.h"

#include <QFile>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t PathCapacity = 4096;
constexpr std::size_t FooterCapacity = 1024;
constexpr std::size_t AltStackSize = 64 * 1024;

char ReportPath[PathCapacity];
char Footer[FooterCapacity];
char AltStack[AltStackSize];

const char *SignalName(int Signal)
{
    switch (Signal) {
    case SIGSEGV: return "SIGSEGV (segmentation fault)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "a fatal signal";
    }
}

void WriteText(int Fd, const char *Text)
{
    std::size_t Left = std::strlen(Text);
    while (Left > 0) {
        const ssize_t Written = ::write(Fd, Text, Left);
        if (Written <= 0)
            return;
        Text += Written;
        Left -= static_cast<std::size_t>(Written);
    }
}

void OnFatalSignal(int Signal)
{
    const int Fd = ::open(ReportPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (Fd >= 0) {
        WriteText(Fd, "Tidymoor received ");
        WriteText(Fd, SignalName(Signal));
        WriteText(Fd, "\n\nStack trace (in reverse order):\n\n");
        const char *Entries[64];
        const int Count = TTraceStack::Peek(Entries, 64);
        for (int I = 0; I < Count; ++I) {
            WriteText(Fd, Entries[I]);
            WriteText(Fd, "\n");
        }
        WriteText(Fd, Footer);
        ::close(Fd);
    }
    // The handler was reset on entry (SA_RESETHAND): the signal now ends the process.
    ::raise(Signal);
}

bool CopyInto(char *Target, std::size_t Capacity, const QByteArray &Text)
{
    if (static_cast<std::size_t>(Text.size()) >= Capacity)
        return false;
    std::memcpy(Target, Text.constData(), static_cast<std::size_t>(Text.size()));
    Target[Text.size()] = '\0';
    return true;
}

} // namespace

bool TFatalSignalHandler::Install(const QString &Path)
{
    if (!CopyInto(ReportPath, PathCapacity, QFile::encodeName(Path))
        || !CopyInto(Footer, FooterCapacity, TCrashReport::Footer().toUtf8()))
        return false;
    // A stack overflow leaves no stack to run the handler on.
    stack_t Alternate{};
    Alternate.ss_sp = AltStack;
    Alternate.ss_size = AltStackSize;
    sigaltstack(&Alternate, nullptr);
    struct sigaction Action{};
    Action.sa_handler = OnFatalSignal;
    Action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&Action.sa_mask);
    for (int Signal : FatalSignals)
        sigaction(Signal, &Action, nullptr);
    return true;
}

void TFatalSignalHandler::Uninstall()
{
    for (int Signal : FatalSignals)
        std::signal(Signal, SIG_DFL);
}

QString TFatalSignalHandler::ReportPathIn(const QString &Folder)
{
    return Folder + TCrashReport::FilePrefix + TClock::Now().toString(QStringLiteral("yyyyMMdd-HHmmss"))
        + QStringLiteral("-signal-") + QString::number(::getpid()) + QStringLiteral(".txt");
}
