/*
 * Tests TSingleInstance by running this same program a second time as helper processes that take
 * the lock and hold it, so that a real other process competes for it. main picks the helper mode
 * or the QtTest run from its arguments. StartHolder starts a helper and reads its one-word
 * verdict, while IsSecond probes the lock briefly from inside the test process. Most cases use the
 * same lock file in the object's temporary folder, so each of them lets go of its lock before it
 * returns.
 */
#include "platform/TSingleInstance.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {
// Passed as the first argument, this makes main run HoldLock instead of the tests.
const char HoldLockMode[] = "--hold-lock";

// Helper mode of this test program: takes the lock, prints what it got, and keeps
// running until its standard input closes or it is killed.
int HoldLock(const char *LockFileName)
{
    TSingleInstance Lock(QString::fromLocal8Bit(LockFileName));
    const QString Error = Lock.Acquire();
    // An Acquire error is reported before IsSecondInstance is consulted, so a failed lock never
    // prints "first" or "second".
    std::printf("%s\n", !Error.isEmpty() ? "error" : Lock.IsSecondInstance() ? "second" : "first");
    // Standard output is a pipe here and so is fully buffered; without the flush the parent's
    // waitForReadyRead would not see the verdict.
    std::fflush(stdout);
    char Line[16];
    // Blocks until end of input, keeping Lock alive; the parent ends the helper with
    // closeWriteChannel or kill.
    while (std::fgets(Line, sizeof Line, stdin)) {
    }
    return 0;
}

// Runs the helper on LockFileName and returns what it got; the process keeps running.
QByteArray StartHolder(QProcess &Holder, const QString &LockFileName)
{
    Holder.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(HoldLockMode), LockFileName});
    // "not started" matches neither expected word, so a helper that failed shows up as a readable
    // QCOMPARE mismatch.
    if (!Holder.waitForStarted() || !Holder.waitForReadyRead())
        return "not started";
    return Holder.readLine().trimmed();
}

bool IsSecond(const QString &LockFileName)
{
    TSingleInstance Probe(LockFileName);
    // Probe is destroyed on return, so probing never keeps the lock, and an Acquire error counts
    // as not second.
    return Probe.Acquire().isEmpty() && Probe.IsSecondInstance();
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    // Created once for the whole test object and removed with it.
    QTemporaryDir fDir;
    QString LockFile() const { return fDir.filePath(QStringLiteral("test.lock")); }

private slots:
    void secondWhileTheFirstRunsAndFirstAgainAfterItDies()
    {
        QProcess First;
        QCOMPARE(StartHolder(First, LockFile()), QByteArray("first"));
        QProcess Second;
        QCOMPARE(StartHolder(Second, LockFile()), QByteArray("second"));
        // The test process itself is also second, so the lock is seen across processes.
        QVERIFY(IsSecond(LockFile()));

        First.kill(); // no clean-up code runs: the kernel alone frees the lock
        QVERIFY(First.waitForFinished());
        QVERIFY(!IsSecond(LockFile()));

        // Ends the helper's read loop, so it exits on its own.
        Second.closeWriteChannel();
        QVERIFY(Second.waitForFinished());
    }

    void lockIsHeldUntilTheObjectEnds()
    {
        {
            TSingleInstance Lock(LockFile());
            QCOMPARE(Lock.Acquire(), QString());
            QVERIFY(!Lock.IsSecondInstance());
            // A second object in the same process is also second: the lock belongs to the object,
            // not the process.
            QVERIFY(IsSecond(LockFile()));
        }
        // Lock was destroyed at the closing brace, which must free the lock.
        QVERIFY(!IsSecond(LockFile()));
    }

    void programsWeStartDoNotInheritTheLock()
    {
        auto Lock = std::make_unique<TSingleInstance>(LockFile());
        QCOMPARE(Lock->Acquire(), QString());
        QProcess Child;
        // The child starts while the lock is held; had it inherited the lock, it would still hold
        // it after the reset below.
        Child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(Child.waitForStarted());
        Lock.reset();

        QVERIFY(!IsSecond(LockFile()));
        Child.kill();
        Child.waitForFinished();
    }

    void lockFileThatCannotBeCreatedIsAnError()
    {
        QFile NotAFolder(fDir.filePath(QStringLiteral("plain-file")));
        QVERIFY(NotAFolder.open(QIODevice::WriteOnly));
        // A path beneath a regular file can never be created.
        const QString Impossible = NotAFolder.fileName() + QStringLiteral("/test.lock");

        TSingleInstance Lock(Impossible);
        const QString Error = Lock.Acquire();
        // The error must name the path; QVERIFY2 prints the error text if it does not.
        QVERIFY2(Error.contains(Impossible), qPrintable(Error));
        QVERIFY(!Lock.IsSecondInstance());
    }

    void defaultLockFileLivesInTheRuntimeFolder()
    {
        const QString Runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // The case needs XDG_RUNTIME_DIR set and fails without it.
        QVERIFY(!Runtime.isEmpty());
        TSingleInstance Lock;
        QCOMPARE(QFileInfo(Lock.LockFileName()).absolutePath(), Runtime);
        QCOMPARE(Lock.Acquire(), QString());
        QVERIFY(QFile::exists(Lock.LockFileName()));
    }
};

int main(int argc, char *argv[])
{
    // Checked before QCoreApplication exists, with exactly the program, the mode and a lock file,
    // so a helper never runs the tests.
    if (argc == 3 && std::strcmp(argv[1], HoldLockMode) == 0)
        return HoldLock(argv[2]);
    QCoreApplication App(argc, argv);
    TestSingleInstance Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_TSingleInstance.moc"
