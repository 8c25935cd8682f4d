/*
 * Tests TCommandLine::Parse in two ways. It is called directly, with a fake program name and a
 * chosen working folder. The built executable, named by TIDYMOOR_EXECUTABLE, is also run to check
 * exit codes, the two output streams and what gets created on disk. initTestCase fills the
 * temporary folder with a folder tree, an empty file and a dangling symbolic link for the path
 * cases.
 */
#include "app/TCommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using TAction = TCommandLine::TAction;

class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    // Created once for the whole test object and removed when the object is destroyed.
    QTemporaryDir fWork;

    QString InWork(const QString &Name) const { return fWork.filePath(Name); }
    static TCommandLine Parse(const QStringList &Arguments, const QString &WorkingFolder = QDir::homePath())
    {
        // Parse expects the program name as the first argument, as in argv.
        return TCommandLine::Parse(QStringList{QStringLiteral("/usr/bin/tidymoor")} + Arguments, WorkingFolder);
    }

    // The real program, in this test's temporary home.
    struct TRun
    {
        int ExitCode = -1;
        QString Out;
        QString Err;
    };
    static TRun RunProgram(const QStringList &Arguments, const QProcessEnvironment &Environment)
    {
        QProcess Program;
        Program.setProcessEnvironment(Environment);
        Program.start(qEnvironmentVariable("TIDYMOOR_EXECUTABLE"), Arguments);
        TRun Run;
        // The run is limited to 30 seconds. On a timeout the process is killed, ExitCode stays -1
        // and both outputs stay empty.
        if (!Program.waitForFinished(30000)) {
            Program.kill();
            Program.waitForFinished();
            return Run;
        }
        // A crash is also reported as -1, so it cannot be mistaken for a normal exit code.
        Run.ExitCode = Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
        Run.Out = QString::fromLocal8Bit(Program.readAllStandardOutput());
        Run.Err = QString::fromLocal8Bit(Program.readAllStandardError());
        return Run;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fWork.isValid());
        // Creates photos/2024 and, on the way, photos. cat.jpg is an empty file; NewOnly makes the
        // open fail if the file already exists.
        QDir(fWork.path()).mkpath(QStringLiteral("photos/2024"));
        QFile File(InWork(QStringLiteral("photos/cat.jpg")));
        QVERIFY(File.open(QIODevice::NewOnly));
        File.close();
        // photos/dangling points at "gone", which is never created.
        QVERIFY(QFile::link(InWork(QStringLiteral("gone")), InWork(QStringLiteral("photos/dangling"))));
    }

    void optionsAndMistakes_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<int>("Action");
        QTest::addColumn<int>("ExitCode");
        QTest::addColumn<QString>("TextHolds");
        // Each row gives the arguments, the expected action, the exit code and a text the output
        // must contain. An empty TextHolds accepts any text, because every string contains the
        // empty string.
        QTest::newRow("nothing") << QStringList{} << int(TAction::Start) << 0 << QString();
        QTest::newRow("--version") << QStringList{"--version"} << int(TAction::Print) << 0 << TIDYMOOR_VERSION;
        QTest::newRow("-v") << QStringList{"-v"} << int(TAction::Print) << 0 << TIDYMOOR_VERSION;
        QTest::newRow("--help") << QStringList{"--help"} << int(TAction::Print) << 0
                                << "Usage: tidymoor [options] [FOLDER|FILE]\n";
        // -h still prints help when it comes after a path. The check only needs the help text to
        // list --version.
        QTest::newRow("help wins over a path") << QStringList{"/no/such", "-h"} << int(TAction::Print) << 0
                                               << "--version";
        // Usage errors exit with 2 and name the option without its dashes.
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << int(TAction::Fail) << 2
                                        << "Unknown option 'frobnicate'.\nTry 'tidymoor --help'";
        QTest::newRow("--help-all is not ours") << QStringList{"--help-all"} << int(TAction::Fail) << 2
                                                << "Unknown option 'help-all'.";
        QTest::newRow("two paths") << QStringList{"/tmp", "/usr"} << int(TAction::Fail) << 2
                                   << "Only one folder or file";
    }

    void optionsAndMistakes()
    {
        QFETCH(QStringList, Arguments);
        QFETCH(int, Action);
        QFETCH(int, ExitCode);
        QFETCH(QString, TextHolds);
        QCoreApplication::setApplicationVersion(QStringLiteral(TIDYMOOR_VERSION));
        const TCommandLine Line = Parse(Arguments);
        QCOMPARE(int(Line.Action), Action);
        QCOMPARE(Line.ExitCode, ExitCode);
        QVERIFY2(Line.Text.contains(TextHolds), qPrintable(Line.Text));
        // None of these rows leaves a folder to open.
        QVERIFY(Line.Folder.isEmpty());
    }

    void pathsOpenTheirFolder_data()
    {
        QTest::addColumn<QString>("Given");
        QTest::addColumn<QString>("Folder");
        QTest::addColumn<QString>("FileToSelect");
        // Every folder result ends with a slash. A file gives its parent folder and is itself the
        // file to select.
        QTest::newRow("folder") << InWork("photos/2024") << InWork("photos/2024/") << QString();
        QTest::newRow("folder with slash") << InWork("photos/") << InWork("photos/") << QString();
        // A relative path is resolved against the working folder and ".." is collapsed, so
        // photos/2024/.. becomes photos/.
        QTest::newRow("relative folder") << "photos/2024/.." << InWork("photos/") << QString();
        QTest::newRow("root") << "/" << "/" << QString();
        QTest::newRow("file") << InWork("photos/cat.jpg") << InWork("photos/") << InWork("photos/cat.jpg");
        QTest::newRow("relative file") << "./photos/cat.jpg" << InWork("photos/") << InWork("photos/cat.jpg");
        // A link whose target is missing still counts as an existing file, not as a missing path.
        QTest::newRow("dangling link is a file") << InWork("photos/dangling") << InWork("photos/")
                                                 << InWork("photos/dangling");
    }

    void pathsOpenTheirFolder()
    {
        QFETCH(QString, Given);
        QFETCH(QString, Folder);
        QFETCH(QString, FileToSelect);
        const TCommandLine Line = Parse({Given}, fWork.path());
        QCOMPARE(int(Line.Action), int(TAction::Start));
        QCOMPARE(Line.Folder, Folder);
        QCOMPARE(Line.FileToSelect, FileToSelect);
        QVERIFY(Line.Notice.isEmpty());
    }

    void aMissingPathLeavesTheRecentFolderAndSaysSo()
    {
        // Covers a missing absolute folder, a missing relative file and an empty argument. The
        // notice quotes the argument exactly as given, not in its resolved form.
        for (const QString &Given : {InWork("photos/1999"), QStringLiteral("photos/nope.jpg"), QString()}) {
            const TCommandLine Line = Parse({Given}, fWork.path());
            QCOMPARE(int(Line.Action), int(TAction::Start));
            QVERIFY(Line.Folder.isEmpty());
            QVERIFY(Line.FileToSelect.isEmpty());
            QCOMPARE(Line.Notice, QStringLiteral("\"%1\" does not exist. Tidymoor opens the most recent folder instead.")
                                      .arg(Given));
        }
    }

    // Answered before a window system or a setting is touched: without a display
    // (QApplication would abort) and without creating the data folder.
    void versionAndHelpNeedNoDisplayAndTouchNoSettings()
    {
        // With no display variables and xcb forced, creating a QApplication would abort, so a
        // clean exit proves none was created.
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        for (const char *Name : {"DISPLAY", "WAYLAND_DISPLAY"})
            Environment.remove(QString::fromLatin1(Name));
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // This folder must still be absent after both runs.
        const QString DataFolder = QDir::homePath() + QStringLiteral("/Documents/Tidymoor");

        const TRun Version = RunProgram({QStringLiteral("--version")}, Environment);
        QCOMPARE(Version.ExitCode, 0);
        QCOMPARE(Version.Out, QStringLiteral("Tidymoor " TIDYMOOR_VERSION "\n"));
        const TRun Help = RunProgram({QStringLiteral("--help")}, Environment);
        QCOMPARE(Help.ExitCode, 0);
        QVERIFY2(Help.Out.startsWith(QStringLiteral("Usage: tidymoor [options] [FOLDER|FILE]\n")), qPrintable(Help.Out));
        QVERIFY(!QFileInfo::exists(DataFolder));
        // The runtime folder from the test's environment must also stay empty.
        QVERIFY(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }

    // Qt's own options are taken out before the second reading, which then reports
    // what is left unknown.
    void usageErrorsGoToStandardError()
    {
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // -platform offscreen is a Qt option and must not be reported; only --bogus is.
        const TRun Run = RunProgram({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus")},
                                    Environment);
        QCOMPARE(Run.ExitCode, 2);
        // Nothing is written to standard output on a usage error.
        QVERIFY(Run.Out.isEmpty());
        QVERIFY2(Run.Err.contains(QStringLiteral("Unknown option 'bogus'.")), qPrintable(Run.Err));
        QVERIFY(!QFileInfo::exists(QDir::homePath() + QStringLiteral("/Documents/Tidymoor")));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_TCommandLine.moc"
