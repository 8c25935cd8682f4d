/*
 * Tests the crash reporter. Routines tracked with TRACK_ROUTINE form a stack that error reports
 * print innermost first. An exception escaping an event handler gives one dialog and one report
 * file, fatal signals and std::terminate leave reports from forked children, and report files are
 * limited per second and per run. init reinstalls the reporter and a scripted message service,
 * empties the trace stack and deletes earlier report files, so each test sees only its own.
 * Crashes happen in children made by RunCrashingChild, and the parent then inspects the shared
 * report folder.
 */
#include "common/TAppState.h"
#include "common/TClock.h"
#include "common/TDataFolder.h"
#include "support/TScriptedMessageService.h"
#include "tools/TCrashReport.h"
#include "tools/TCrashReporter.h"
#include "tools/TFatalSignalHandler.h"
#include "common/TTrace.h"
#include "tools/TVersionInfo.h"
#include "tools/ui/TApplication.h"

#include <QtTest>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void Inner()
{
    // Inner is pushed last, so reports list it first, above Outer.
    TRACK_ROUTINE("Inner");
    throw std::runtime_error("inner failed");
}

void Outer()
{
    TRACK_ROUTINE("Outer");
    Inner();
}

// An error a routine handles itself: the routines it unwound stay on the stack.
void HandledError()
{
    TRACK_ROUTINE("HandledError");
    try {
        Outer();
    } catch (const std::exception &) {
        TRACK_ROUTINE("IgnoredWhileHandling");
    }
}

// Throws from inside an event handler, as a slot would.
class TThrower : public QObject
{
public:
    bool event(QEvent *Event) override
    {
        // Only QEvent::User takes the throwing path; other events go to QObject as usual.
        if (Event->type() != QEvent::User)
            return QObject::event(Event);
        TRACK_ROUTINE("TThrower.event");
        Outer();
        return true;
    }
};

QStringList ReportFiles(const QString &Folder)
{
    // Sorted by name, and the capping test compares this order with its expected files listed by
    // time.
    return QDir(Folder).entryList({TCrashReport::FilePrefix + QStringLiteral("*")}, QDir::Files, QDir::Name);
}

QString ReadAll(const QString &Path)
{
    QFile File(Path);
    // Gives an empty string when the file cannot be opened, so content checks fail instead of
    // erroring.
    return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
}

// A message service that leaves a file when it is asked anything.
class TMarkingMessageService final : public TMessageService
{
public:
    explicit TMarkingMessageService(QString Marker)
        : fMarker(std::move(Marker))
    {
    }
    Button Ask(const QString &, Buttons, Button Default, Icon, const QString &) override
    {
        // Opening for writing creates the file. A forked child's dialog calls can't be seen by the
        // parent any other way, so the parent looks only for this file.
        QFile(fMarker).open(QIODevice::WriteOnly);
        return Default;
    }

private:
    QString fMarker;
};

// Forks a child that runs Crash, which must end it with Ending (SIGSEGV), and waits for it.
void RunCrashingChild(const std::function<void()> &Crash, pid_t &Child, int Ending = SIGSEGV)
{
    // QVERIFY and QCOMPARE here return only from this helper, so each caller checks
    // QTest::currentTestFailed before going on.
    Child = fork();
    QVERIFY(Child >= 0);
    if (Child == 0) {
        Crash();
        _exit(0); // not reached: the signal ends the child
    }
    int Status = 0;
    QCOMPARE(waitpid(Child, &Status, 0), Child);
    // A child that exits, even with status 0, fails here: only death by the expected signal
    // passes.
    QVERIFY(WIFSIGNALED(Status));
    QCOMPARE(WTERMSIG(Status), Ending);
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The permission bits of owner, group and others (Qt adds those of the user who asks).
QFileDevice::Permissions ModeOf(const QString &Path)
{
    // A report with mode 0600, read by its owner, gives ReadOwner, WriteOwner, ReadUser and
    // WriteUser; masking leaves exactly OwnerOnly.
    return QFile::permissions(Path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

class tst_Diagnostics : public QObject
{
    Q_OBJECT

    QString fFolder;
    // Reassigned in init, so each test reads only the messages of its own run.
    TScriptedMessageService *fMessages = nullptr;

private slots:
    void initTestCase()
    {
        // An empty result from Establish is taken as success. The report folder then comes from
        // the app state, and file names are joined straight onto it.
        QVERIFY(TDataFolder::Establish().isEmpty());
        fFolder = TAppState::Instance().DataFolder;
        TCrashReporter::Install({fFolder, {}});
    }

    void init()
    {
        fMessages = &TScriptedMessageService::InstallNew();
        TCrashReporter::Install({fFolder, {}}); // every test a run of its own, with its own quota of files
        // Clears entries a previous test left, such as the two stale ones from TwoReportsInARow.
        TTraceStack::PopAll();
        // Old report files would upset the per-test file counts and the per-run quota.
        for (const QString &Name : ReportFiles(fFolder))
            QFile::remove(fFolder + Name);
    }

    void BalancedRoutinesLeaveNothing()
    {
        {
            TRACK_ROUTINE("A");
            {
                TRACK_ROUTINE("B");
                QCOMPARE(TTraceStack::Depth(), 2);
            }
        }
        // A call with false as its second argument must not push, so the depth stays at zero.
        TTraceStack::Trace("A:Untracked", false);
        QCOMPARE(TTraceStack::Depth(), 0);
    }

    void ErrorInNestedRoutineReportsInnerFirst()
    {
        int Stopped = 0;
        // The stop-playback callback must run once per report.
        TCrashReporter::SetStopPlayback([&Stopped] { ++Stopped; });
        TThrower Thrower;
        QEvent Event(QEvent::User);
        // The test expects sendEvent to return false once the exception from the handler has been
        // reported.
        QVERIFY(!QCoreApplication::sendEvent(&Thrower, &Event));
        // Cleared before the local counter goes out of scope, since the callback holds a reference
        // to it.
        TCrashReporter::SetStopPlayback({});

        QCOMPARE(Stopped, 1);
        QCOMPARE(fMessages->Texts().size(), 1);
        QCOMPARE(fMessages->Titles().at(0), QStringLiteral("Tidymoor - Error Report"));
        const QString Report = fMessages->Texts().at(0);
        // The innermost routine comes first, then a gap of blank lines, then the product version.
        // The same text opens the report file.
        const QString Expected = QStringLiteral("inner failed\n\nStack trace (in reverse order):\n\n"
                                                "A:Inner\nA:Outer\nA:TThrower.event\n\n\nProduct version: ")
            + TVersionInfo::ProductVersion();
        QVERIFY2(Report.contains(Expected), qPrintable(Report));
        const QStringList Files = ReportFiles(fFolder);
        QCOMPARE(Files.size(), 1);
        QVERIFY(ReadAll(fFolder + Files.at(0)).startsWith(Expected));
        // Reporting leaves the trace stack empty.
        QCOMPARE(TTraceStack::Depth(), 0);
    }

    void TwoReportsInARow()
    {
        // A second apart: reports within one second leave one file.
        const QDateTime Start = QDateTime::currentDateTime();
        TClock::SetFixed(Start);
        // A handled error leaves stale entries: its own exit pops "Inner", not itself.
        HandledError();
        // Outer and HandledError remain, and the first report prints them beneath the thrower's
        // three routines.
        QCOMPARE(TTraceStack::Depth(), 2);
        TThrower Thrower;
        QEvent First(QEvent::User);
        QCoreApplication::sendEvent(&Thrower, &First);
        {
            TRACK_ROUTINE("Later");
            // Moved on one second, so the second report gets a file of its own instead of sharing
            // the first one's second.
            TClock::SetFixed(Start.addSecs(1));
            QEvent Second(QEvent::User);
            QCoreApplication::sendEvent(&Thrower, &Second);
        }
        TClock::Reset();
        QCOMPARE(fMessages->Texts().size(), 2);
        QVERIFY2(fMessages->Texts().at(0).contains(QStringLiteral(":\n\nA:Inner\nA:Outer\nA:TThrower.event\nA:Outer\nA:HandledError\n\n")),
                 qPrintable(fMessages->Texts().at(0)));
        // The stale entries are gone after the first report, so only Later lies beneath the
        // thrower's routines.
        QVERIFY2(fMessages->Texts().at(1).contains(QStringLiteral(":\n\nA:Inner\nA:Outer\nA:TThrower.event\nA:Later\n\n")),
                 qPrintable(fMessages->Texts().at(1)));
        QCOMPARE(ReportFiles(fFolder).size(), 2);
    }

    void FatalSignalInChildLeavesReport()
    {
        // Taken before the fork; together with After it bounds the second in which the child
        // crashed.
        const QDateTime Before = QDateTime::currentDateTime();
        pid_t Child = 0;
        RunCrashingChild(
            [this] {
                TFatalSignalHandler::Install(fFolder);
                TRACK_ROUTINE("CrashingOuter");
                TRACK_ROUTINE("CrashingInner");
                std::raise(SIGSEGV);
            },
            Child);
        if (QTest::currentTestFailed())
            return;
        // Named by the moment of the crash, whatever second it fell in.
        const QDateTime After = QDateTime::currentDateTime();
        QString Path;
        // Tries each second from one before Before to one after After and stops at the first name
        // that exists. Example: with Before at 0.9 s, the crash at 1.1 s and After at 1.2 s, the
        // moments tried are -0.1, 0.9 and 1.9 s, and the third, in second 1, matches.
        for (QDateTime Moment = Before.addSecs(-1); Moment <= After.addSecs(1) && Path.isEmpty(); Moment = Moment.addSecs(1))
            if (const QString Name = TFatalSignalHandler::ReportName(Moment, Child); QFile::exists(fFolder + Name))
                Path = fFolder + Name;
        QVERIFY2(!Path.isEmpty(), qPrintable(ReportFiles(fFolder).join(QLatin1Char(' '))));
        QCOMPARE(ModeOf(Path), OwnerOnly);
        const QString Report = ReadAll(Path);
        // The handler names the signal and prints the routines the child had open, innermost
        // first.
        QVERIFY2(Report.startsWith(QStringLiteral("Tidymoor received SIGSEGV")), qPrintable(Report));
        QVERIFY(Report.contains(QStringLiteral("Stack trace (in reverse order):\n\nA:CrashingInner\nA:CrashingOuter\n")));
        QVERIFY(Report.contains(QStringLiteral("Product version: ") + TVersionInfo::ProductVersion()));
    }

    void SignalReportWaitsForTheReportFolder_data()
    {
        QTest::addColumn<bool>("FolderSet");
        QTest::newRow("folder set after start") << true;
        QTest::newRow("folder never set") << false;
    }

    // A fresh start, as the program makes it: the reporter is installed before the data folder is known.
    void SignalReportWaitsForTheReportFolder()
    {
        QFETCH(bool, FolderSet);
        QTemporaryDir WorkingFolder;
        QVERIFY(WorkingFolder.isValid());
        pid_t Child = 0;
        RunCrashingChild(
            [&] {
                // The child inherits the parent's installed handler; uninstalling it makes the
                // start as fresh as the program's own.
                TFatalSignalHandler::Uninstall();
                // Any report written relative to the working folder would land in this empty
                // folder, which the parent checks afterwards. Exiting normally on failure makes
                // the parent's signal check fail.
                if (!QDir::setCurrent(WorkingFolder.path()))
                    _exit(1);
                // Installed with no folder, as before the data folder is known.
                TCrashReporter::Install({});
                if (FolderSet)
                    TCrashReporter::SetReportFolder(fFolder);
                std::raise(SIGSEGV);
            },
            Child);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QDir(WorkingFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        const QString ChildReport = QStringLiteral("*-signal-") + QString::number(Child) + QStringLiteral(".txt");
        // A report for this child's pid appears in the data folder only when the folder was set
        // before the crash.
        QCOMPARE(QDir(fFolder).entryList({ChildReport}, QDir::Files).size(), FolderSet ? 1 : 0);
    }

    void ReportFilesAreCappedAndNamedByTheMomentOfTheError_data()
    {
        QTest::addColumn<QList<int>>("ErrorsAtMs");
        QTest::addColumn<QList<int>>("FilesAtMs");
        // Errors within the same second leave one file, the first one's: 300 and 999 join 0, and
        // 1200 joins 1000. Seven errors a second apart leave five files, the quota of a run.
        QTest::newRow("one a second") << QList<int>{0, 1000, 2500} << QList<int>{0, 1000, 2500};
        QTest::newRow("a burst within a second") << QList<int>{0, 300, 999, 1000, 1200} << QList<int>{0, 1000};
        QTest::newRow("five in a run") << QList<int>{0, 1000, 2000, 3000, 4000, 5000, 6000}
                                       << QList<int>{0, 1000, 2000, 3000, 4000};
    }

    void ReportFilesAreCappedAndNamedByTheMomentOfTheError()
    {
        QFETCH(QList<int>, ErrorsAtMs);
        QFETCH(QList<int>, FilesAtMs);
        const QDateTime Start(QDate(2026, 3, 4), QTime(5, 6, 7));
        for (int Ms : ErrorsAtMs) {
            TClock::SetFixed(Start.addMSecs(Ms));
            TCrashReporter::Report(QStringLiteral("failed at %1").arg(Ms));
        }
        TClock::Reset();
        // Every error is still shown.
        QCOMPARE(fMessages->Texts().size(), ErrorsAtMs.size());
        QStringList Expected;
        for (int Ms : FilesAtMs)
            Expected << TCrashReport::FilePrefix + Start.addMSecs(Ms).toString(TCrashReport::TimeFormat) + QStringLiteral(".txt");
        QCOMPARE(ReportFiles(fFolder), Expected);
        for (int I = 0; I < Expected.size(); ++I) {
            // Each kept file is owner-only and holds the first error of its second, for example
            // "failed at 0" rather than 300.
            QCOMPARE(ModeOf(fFolder + Expected[I]), OwnerOnly);
            QVERIFY(ReadAll(fFolder + Expected[I]).startsWith(QStringLiteral("failed at %1\n").arg(FilesAtMs[I])));
        }
    }

    void TerminateWritesItsReportAndShowsNoDialog()
    {
        const QString Asked = fFolder + QStringLiteral("asked");
        pid_t Child = 0;
        RunCrashingChild(
            [&Asked] {
                // The marking service shows whether the terminate path asked anything; the parent
                // checks for its file.
                TMessageService::Install(std::make_unique<TMarkingMessageService>(Asked));
                // As the runtime does with an exception that nothing catches.
                try {
                    throw std::runtime_error("escaped everything");
                } catch (...) {
                    // The child must then end by SIGABRT, as the call below checks.
                    std::terminate();
                }
            },
            Child, SIGABRT);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!QFile::exists(Asked));
        const QStringList Files = ReportFiles(fFolder);
        QCOMPARE(Files.size(), 1); // the abort that follows adds no second one
        // Named as an error report, not a signal report.
        QVERIFY(!Files[0].contains(QStringLiteral("-signal-")));
        QVERIFY(ReadAll(fFolder + Files[0]).startsWith(QStringLiteral("The program must end: escaped everything\n")));
    }
};

int main(int argc, char *argv[])
{
    // The tests run under the program's own application class rather than the one QTEST_MAIN would
    // create.
    TApplication App(argc, argv);
    tst_Diagnostics Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_Diagnostics.moc"
