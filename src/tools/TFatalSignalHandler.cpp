/*
 * Prepares everything a fatal-signal report needs at Install time: the folder and prefix, the
 * footer text, the UTC offset and an alternate stack, all in static buffers. OnFatalSignal then
 * builds the file name from the clock by hand, writes the header, trace and footer with raw write
 * calls, and raises the signal again so the reset default action ends the process. SetReportsLeft
 * lets the crash reporter share its quota with the handler, and ReportName builds the same file
 * name with Qt.
 */
#include "tools/TFatalSignalHandler.h"

#include "tools/TCrashReport.h"
#include "common/TTrace.h"

#include <QDateTime>
#include <QFile>

#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t PathCapacity = 4096;
constexpr std::size_t FooterCapacity = 1024;
constexpr std::size_t AltStackSize = 64 * 1024;

const char *const SignalPart = "-signal-";
// Static buffers that Install fills, because the handler itself cannot allocate or convert
// strings.
char Folder[PathCapacity];
char Footer[FooterCapacity];
char AltStack[AltStackSize];
// Seconds to add to UTC for the local time, taken at installation: the handler
// cannot ask for the time zone.
long UtcOffset = 0;
// Starts at the run's cap of five until TCrashReporter sets it. The handler only reads it, and at
// zero no file is opened.
volatile sig_atomic_t ReportsLeft = 5;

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
    // write may accept fewer bytes than asked, so the loop goes on from where it stopped. An error
    // or zero return gives up quietly.
    std::size_t Left = std::strlen(Text);
    while (Left > 0) {
        const ssize_t Written = ::write(Fd, Text, Left);
        if (Written <= 0)
            return;
        Text += Written;
        Left -= static_cast<std::size_t>(Written);
    }
}

// Appends Value with at least Digits digits; no allocation, no locale.
char *PutNumber(char *At, long long Value, int Digits)
{
    // Digits are gathered lowest first, at most 20, which is enough for a long long. Zero padding
    // follows, then the digits are copied out reversed, so PutNumber(At, 7, 2) writes "07".
    char Reversed[24];
    int Count = 0;
    do {
        Reversed[Count++] = char('0' + Value % 10);
        Value /= 10;
    } while (Value > 0 && Count < 20);
    while (Count < Digits)
        Reversed[Count++] = '0';
    while (Count > 0)
        *At++ = Reversed[--Count];
    return At;
}

// The civil date of a day count since 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(long long Days, long long &Year, int &Month, int &Day)
{
    // The day count is shifted so that years start on 1 March and eras of 400 years hold 146097
    // days. For Days = 0: Era = 4, OfEra = 135080, YearOfEra = 369, DayOfYear = 306 and MonthIndex
    // = 10. That gives Day = 1, Month = 1 and Year = 369 + 1600 + 1 = 1970.
    Days += 719468;
    const long long Era = (Days >= 0 ? Days : Days - 146096) / 146097;
    const long long OfEra = Days - Era * 146097;
    const long long YearOfEra = (OfEra - OfEra / 1460 + OfEra / 36524 - OfEra / 146096) / 365;
    const long long DayOfYear = OfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
    const long long MonthIndex = (5 * DayOfYear + 2) / 153;
    Day = int(DayOfYear - (153 * MonthIndex + 2) / 5 + 1);
    Month = int(MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9);
    Year = YearOfEra + Era * 400 + (Month <= 2 ? 1 : 0);
}

// Folder + prefix + "yyyyMMdd-HHmmss-signal-PID.txt" for the current moment.
void ComposeReportPath(char *Path)
{
    timespec Now{};
    ::clock_gettime(CLOCK_REALTIME, &Now);
    const long long Local = static_cast<long long>(Now.tv_sec) + UtcOffset;
    // This is floor division, so moments before 1970 land on the earlier day. Local = -1 gives
    // Days = -1 and Seconds = 86399, which is 23:59:59.
    const long long Days = (Local >= 0 ? Local : Local - 86399) / 86400;
    const long long Seconds = Local - Days * 86400;
    long long Year = 0;
    int Month = 0;
    int Day = 0;
    CivilFromDays(Days, Year, Month, Day);
    // The name is appended after the folder and prefix that the caller already copied into Path.
    char *At = Path + std::strlen(Path);
    At = PutNumber(At, Year, 4);
    At = PutNumber(At, Month, 2);
    At = PutNumber(At, Day, 2);
    *At++ = '-';
    At = PutNumber(At, Seconds / 3600, 2);
    At = PutNumber(At, Seconds / 60 % 60, 2);
    At = PutNumber(At, Seconds % 60, 2);
    std::memcpy(At, SignalPart, std::strlen(SignalPart));
    At = PutNumber(At + std::strlen(SignalPart), ::getpid(), 1);
    // Five bytes copy ".txt" together with its terminating zero.
    std::memcpy(At, ".txt", 5);
}

void OnFatalSignal(int Signal)
{
    // Room for the folder and prefix (checked at installation) and the name's own part.
    char ReportPath[PathCapacity + 64];
    // Copying the terminating zero lets ComposeReportPath find the end with strlen.
    std::memcpy(ReportPath, Folder, std::strlen(Folder) + 1);
    ComposeReportPath(ReportPath);
    // O_EXCL never replaces an existing report, and 0600 leaves the file readable by its owner
    // alone.
    const int Fd = ReportsLeft > 0 ? ::open(ReportPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    if (Fd >= 0) {
        WriteText(Fd, "Tidymoor received ");
        WriteText(Fd, SignalName(Signal));
        WriteText(Fd, "\n\nStack trace (in reverse order):\n\n");
        const char *Entries[64];
        // Only as many entries as the 64-slot array holds are written.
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
    // The text needs one byte left for the terminator, so a text exactly Capacity long is refused.
    if (static_cast<std::size_t>(Text.size()) >= Capacity)
        return false;
    std::memcpy(Target, Text.constData(), static_cast<std::size_t>(Text.size()));
    Target[Text.size()] = '\0';
    return true;
}

} // namespace

bool TFatalSignalHandler::Install(const QString &ReportFolder)
{
    // Each Install, including one after SetReportFolder, takes the offset afresh.
    UtcOffset = QDateTime::currentDateTime().offsetFromUtc();
    // A path that does not fit returns before any sigaction, so the handlers in place are left as
    // they were.
    if (!CopyInto(Folder, PathCapacity, QFile::encodeName(ReportFolder + TCrashReport::FilePrefix))
        || !CopyInto(Footer, FooterCapacity, TCrashReport::Footer().toUtf8()))
        return false;
    // A stack overflow leaves no stack to run the handler on.
    stack_t Alternate{};
    Alternate.ss_sp = AltStack;
    Alternate.ss_size = AltStackSize;
    sigaltstack(&Alternate, nullptr);
    struct sigaction Action{};
    Action.sa_handler = OnFatalSignal;
    // SA_RESETHAND restores the default action on entry, so the raise at the end kills the
    // process. SA_ONSTACK runs the handler on AltStack.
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

void TFatalSignalHandler::SetReportsLeft(int Count)
{
    ReportsLeft = Count;
}

QString TFatalSignalHandler::ReportName(const QDateTime &Moment, qint64 Pid)
{
    // Builds with Qt the same name that ComposeReportPath builds by hand; a Pid of 4321 gives the
    // ending "-signal-4321.txt".
    return TCrashReport::FilePrefix + Moment.toString(TCrashReport::TimeFormat) + QLatin1String(SignalPart)
        + QString::number(Pid) + QStringLiteral(".txt");
}
