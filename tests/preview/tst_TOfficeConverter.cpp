/*
 * Tests TOfficeConverter and TOfficeCache. When soffice is installed, a generated Word document is
 * converted with LibreOffice and its PDF is served from the cache the second time. The other tests
 * put an executable soffice shell script first on PATH, restored by cleanup. They check that an
 * abandoned conversion reports nothing and leaves no child running, and that each converter works
 * in its own profile with fixed settings that is removed along with it. A data-driven test checks
 * that the cache drops its least recently used PDFs once their total size is too large.
 */
#include "preview/TOfficeCache.h"
#include "preview/TOfficeConverter.h"
#include "preview/TOfficeWorkspace.h"
#include "support/TTestDocx.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/time.h>
#include <unistd.h>

class TestTOfficeConverter : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and restores the PATH saved by UseStandIn, so a script from
    // one test never shadows soffice in the next.
    void cleanup()
    {
        if (!fPath.isEmpty())
            qputenv("PATH", fPath);
        fPath.clear();
    }

    void convertsADocumentOnceAndKeepsIt()
    {
        if (TOfficeConverter::Program().isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: the package libreoffice-writer-nogui provides it");
        const QString Document = fFolder.filePath(QStringLiteral("Letter of June.docx"));
        TTestTree::Write(Document, TTestDocx::Make(QStringLiteral("Dear reader")));
        TOfficeConverter Converter;
        QSignalSpy Finished(&Converter, &TOfficeConverter::Finished);
        // The first Convert starts soffice, so IsRunning is true until Finished brings the
        // document, the PDF path and an empty error string.
        Converter.Convert(Document);
        QVERIFY(Converter.IsRunning());
        QVERIFY(Finished.wait(TOfficeConverter::TimeLimitMs + 5000));
        const QString Pdf = Finished.first().at(1).toString();
        QCOMPARE(Finished.first().at(2).toString(), QString());
        // The PDF is written at the path CacheFile gives for this document.
        QCOMPARE(Pdf, TOfficeConverter::CacheFile(Document));
        QPdfDocument Loaded;
        QCOMPARE(Loaded.load(Pdf), QPdfDocument::Error::None);
        QVERIFY(Loaded.getAllText(0).text().contains(QLatin1String("Dear reader")));

        // Seen before: from the cache, without LibreOffice.
        Converter.Convert(Document);
        // With the PDF already cached, Finished arrives without a process being started.
        QVERIFY(!Converter.IsRunning());
        QVERIFY(Finished.wait(1000));
        QCOMPARE(Finished.last().at(1).toString(), Pdf);

        // A changed document is converted again.
        TTestTree::Write(Document, TTestDocx::Make(QStringLiteral("Dear reader, again")));
        // CacheFile gives a different name once the document's contents change, so the old PDF is
        // not reused.
        QVERIFY(TOfficeConverter::CacheFile(Document) != Pdf);
    }

    void anAbandonedConversionNeverReports()
    {
        // A stand-in soffice that takes its time, so the test needs no LibreOffice.
        // Like the real one it is a launcher whose child does the work; the child
        // notes its process id.
        const QString Children = fFolder.filePath(QStringLiteral("children"));
        // The script runs sleep 30 in the background, appends that child's pid to the children
        // file and waits for it, so the conversion lasts long enough to be abandoned.
        UseStandIn("#!/bin/sh\nsleep 30 &\necho $! >> '" + QFile::encodeName(Children) + "'\nwait\n");
        TTestTree::Write(fFolder.filePath(QStringLiteral("a.docx")), "x");
        TTestTree::Write(fFolder.filePath(QStringLiteral("b.docx")), "y");

        TOfficeConverter Converter;
        QSignalSpy Finished(&Converter, &TOfficeConverter::Finished);
        Converter.Convert(fFolder.filePath(QStringLiteral("a.docx")));
        QVERIFY(Converter.IsRunning());
        // Waiting for the pid makes sure the child exists before the conversion is given up.
        QTRY_COMPARE(ChildIds(Children).size(), 1);
        // A 300 ms limit makes b.docx time out quickly, and the error message states it as 0.3
        // seconds.
        Converter.SetTimeLimit(300);
        // Starting b abandons a, so the only Finished is for b, with no PDF and the time-limit
        // error.
        Converter.Convert(fFolder.filePath(QStringLiteral("b.docx"))); // the selection moved on
        QVERIFY(Finished.wait(5000));
        QCOMPARE(Finished.size(), 1);
        QCOMPARE(Finished.first().at(0).toString(), fFolder.filePath(QStringLiteral("b.docx")));
        QCOMPARE(Finished.first().at(1).toString(), QString());
        QCOMPARE(Finished.first().at(2).toString(), QStringLiteral("LibreOffice took longer than 0.3 seconds"));
        QVERIFY(!Converter.IsRunning());

        // Neither the abandoned nor the timed-out conversion left its child running.
        for (const QByteArray &Pid : ChildIds(Children))
            QTRY_VERIFY2(!Runs(Pid), Pid.constData());
    }

    void eachConverterWorksInASafeProfileOfItsOwnRemovedAtTheEnd()
    {
        // A stand-in soffice that notes its arguments and the settings of the
        // profile it was given, and makes the PDF where it was told to.
        const QString Log = fFolder.filePath(QStringLiteral("calls"));
        UseStandIn("#!/bin/sh\nfor a; do case $a in -env:UserInstallation=file://*) p=${a#*=file://};; esac\n"
                   "[ \"$prev\" = --outdir ] && o=$a; prev=$a; done\n"
                   "echo \"$p\" >> '" + QFile::encodeName(Log) + "'\n"
                   "cat \"$p/user/registrymodifications.xcu\" >> '" + QFile::encodeName(Log) + ".xcu'\n"
                   "for last; do :; done\nb=${last##*/}\nprintf '%%PDF' > \"$o/${b%.*}.pdf\"\n");
        // Left behind by a copy that crashed: nobody holds its lock.
        const QString Office = QFileInfo(TOfficeConverter::CacheFile(QStringLiteral("/x"))).path();
        TTestTree::Write(Office + QStringLiteral("/run-crashed/.lock"), "");
        TTestTree::Write(fFolder.filePath(QStringLiteral("a.docx")), "x");

        auto First = std::make_unique<TOfficeConverter>();
        auto Second = std::make_unique<TOfficeConverter>();
        // Each converter converts the same document after its cached PDF is removed, so both
        // really run the script.
        for (TOfficeConverter *Converter : {First.get(), Second.get()}) {
            QSignalSpy Finished(Converter, &TOfficeConverter::Finished);
            QFile::remove(TOfficeConverter::CacheFile(fFolder.filePath(QStringLiteral("a.docx"))));
            Converter->Convert(fFolder.filePath(QStringLiteral("a.docx")));
            QVERIFY(Finished.wait(5000));
            QCOMPARE(Finished.first().at(2).toString(), QString());
        }
        const QList<QByteArray> Profiles = TTestTree::Read(Log).trimmed().split('\n');
        // The two runs logged two different profile paths, and the leftover run-crashed folder was
        // removed when a converter started.
        QCOMPARE(Profiles.size(), 2);
        QVERIFY(Profiles[0] != Profiles[1]);
        QVERIFY(!QFileInfo::exists(Office + QStringLiteral("/run-crashed")));
        const QByteArray Settings = TTestTree::Read(Log + QStringLiteral(".xcu"));
        // Each profile received exactly SafeSettings, so the log holds it twice, and each string
        // below must appear in it.
        QCOMPARE(Settings, TOfficeWorkspace::SafeSettings() + TOfficeWorkspace::SafeSettings());
        for (const char *Safe : {"MacroSecurityLevel\" oor:op=\"fuse\" oor:finalized=\"true\"><value>3<",
                                 "DisableMacrosExecution\" oor:op=\"fuse\" oor:finalized=\"true\"><value>true<",
                                 "Writer/Content/Update\"><prop oor:name=\"Link\" oor:op=\"fuse\" oor:finalized=\"true\"><value>0<",
                                 "Calc/Content/Update\"><prop oor:name=\"Link\" oor:op=\"fuse\" oor:finalized=\"true\"><value>1<"})
            QVERIFY2(Settings.contains(Safe), Safe);

        // A running converter's folder survives the start of another; each goes with its converter.
        const QString FirstRun = QFileInfo(QString::fromLocal8Bit(Profiles[0])).path();
        // The logged profile path lies inside a run- folder under Office, and that folder is its
        // parent.
        QVERIFY(FirstRun.startsWith(Office + QStringLiteral("/run-")));
        QVERIFY(QFileInfo(FirstRun).isDir());
        // Destroying First removes only its own run folder; Second's folder stays until Second is
        // destroyed, after which no run- folder, hidden or not, is left.
        First.reset();
        QVERIFY(!QFileInfo::exists(FirstRun));
        QVERIFY(QFileInfo::exists(QFileInfo(QString::fromLocal8Bit(Profiles[1])).path()));
        Second.reset();
        QCOMPARE(QDir(Office).entryList({QStringLiteral("run-*")}, QDir::Dirs | QDir::Hidden), QStringList());
    }

    void theCacheDropsTheLeastRecentlyUsedPdfsAboveItsLimit_data()
    {
        QTest::addColumn<QList<int>>("SizesMiB"); // oldest first
        QTest::addColumn<int>("Touched");         // index of a PDF shown again, or -1
        QTest::addColumn<QList<int>>("Kept");

        // These rows put the limit at 256 MiB: 100+100+56 is kept whole, while 100+100+57 drops
        // the oldest. Removal goes from the oldest until the total fits, so 200+100+200 keeps only
        // the newest. Touching PDF 0 makes it the newest, so PDF 1 goes instead.
        QTest::newRow("below the limit") << QList<int>{100, 100, 50} << -1 << QList<int>{0, 1, 2};
        QTest::newRow("exactly the limit") << QList<int>{100, 100, 56} << -1 << QList<int>{0, 1, 2};
        QTest::newRow("oldest goes") << QList<int>{100, 100, 57} << -1 << QList<int>{1, 2};
        QTest::newRow("all but the newest") << QList<int>{200, 100, 200} << -1 << QList<int>{2};
        QTest::newRow("shown again is newest") << QList<int>{100, 100, 57} << 0 << QList<int>{0, 2};
    }

    void theCacheDropsTheLeastRecentlyUsedPdfsAboveItsLimit()
    {
        QFETCH(QList<int>, SizesMiB);
        QFETCH(int, Touched);
        QFETCH(QList<int>, Kept);
        const QString Cache = fFolder.filePath(QStringLiteral("cache"));
        QDir().mkpath(Cache);
        TTestTree::Write(Cache + QStringLiteral("/not a pdf"), "kept");
        QStringList Pdfs;
        for (int I = 0; I < SizesMiB.size(); ++I) {
            Pdfs << Cache + QStringLiteral("/%1.pdf").arg(I);
            // Sparse, so the test writes next to nothing.
            QFile File(Pdfs.last());
            // Resizing an empty file sets its size without writing any data, so the file stays
            // sparse.
            QVERIFY(File.open(QIODevice::WriteOnly) && File.resize(qint64(SizesMiB[I]) * 1024 * 1024));
            File.close();
            // Access and modification times are set one minute apart, oldest first, so the order
            // of use matches the index order.
            const timeval Times[2] = {{1000000 + I * 60, 0}, {1000000 + I * 60, 0}};
            QCOMPARE(::utimes(QFile::encodeName(Pdfs.last()).constData(), Times), 0);
        }
        if (Touched >= 0)
            TOfficeCache::Touch(Pdfs[Touched]);
        TOfficeCache::Prune(Cache);
        for (int I = 0; I < Pdfs.size(); ++I)
            QCOMPARE(QFileInfo::exists(Pdfs[I]), Kept.contains(I));
        // A file whose name does not end in .pdf is left alone by Prune.
        QVERIFY(QFileInfo::exists(Cache + QStringLiteral("/not a pdf")));
        // The cache folder is removed so that each data row starts empty.
        QDir(Cache).removeRecursively();
    }

private:
    // Writes Script as an executable soffice in a bin folder and puts that folder first on PATH,
    // so the converter finds it before any installed soffice; the old PATH is kept for cleanup.
    void UseStandIn(const QByteArray &Script)
    {
        const QString Tools = fFolder.filePath(QStringLiteral("bin"));
        QDir().mkpath(Tools);
        TTestTree::Write(Tools + QStringLiteral("/soffice"), Script);
        QFile::setPermissions(Tools + QStringLiteral("/soffice"), QFile::ReadOwner | QFile::ExeOwner);
        fPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(Tools) + ':' + fPath);
    }

    // Returns the recorded child pids, one per non-empty line, or none while the file does not
    // exist yet.
    static QList<QByteArray> ChildIds(const QString &Children)
    {
        QFile File(Children);
        if (!File.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> Ids = File.readAll().split('\n');
        Ids.removeAll(QByteArray());
        return Ids;
    }

    // A killed process nobody has reaped yet is a zombie, which no longer runs.
    static bool Runs(const QByteArray &Pid)
    {
        QFile Stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(Pid)));
        if (!Stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray Line = Stat.readAll();
        // The state letter sits two characters after the last ')' that closes the command name, so
        // a ')' inside the name does not shift it; a process whose /proc entry is gone counts as
        // not running.
        return Line.mid(Line.lastIndexOf(')') + 2, 1) != "Z";
    }

    // Shared by every test, each of which writes its files under it.
    QTemporaryDir fFolder;
    // Holds the PATH from before UseStandIn, and is empty when no script was put on PATH.
    QByteArray fPath;
};

QTEST_GUILESS_MAIN(TestTOfficeConverter)
#include "tst_TOfficeConverter.moc"
