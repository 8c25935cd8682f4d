/*
 * Tests folder size measurement in two layers. TFolderSizeWalk::Run sums every entry of a tree and
 * consults a cancel callback between entries; its status is done, unknown or cancelled.
 * TBkgrdThread_FileInfo runs walks on its own thread: SetFileName returns a request number,
 * nothing is measured until Release, and SizeCalculating is followed by SizeCalculated with the
 * request and text. A new request made between Hold and Release replaces a running one, and the
 * replaced one is never reported after it. Deleting a busy worker must stop its walk first.
 */
#include "preview/TBkgrdThread_FileInfo.h"
#include "preview/TFolderSizeWalk.h"

#include <QtTest>

// Folder sizes: the walk itself, and the worker's hold, cancel and request rules.
class TestFileInfoWorker : public QObject
{
    Q_OBJECT

private:
    // Shared by all slots; every tree gets its own root name so slots do not see each other's
    // files.
    QTemporaryDir fDir;

    QString MakeFile(const QString &Path, qint64 Size)
    {
        // Creates the parent folders, so nested fixture paths like "sum/x/y/z/c" can be written.
        QDir().mkpath(QFileInfo(fDir.filePath(Path)).path());
        QFile File(fDir.filePath(Path));
        if (!File.open(QIODevice::WriteOnly) || !File.resize(Size))
            qFatal("cannot create the fixture file");
        return File.fileName();
    }

    // A tree of Folders folders holding one file of FileSize bytes each.
    QString MakeTree(const QString &Root, int Folders, qint64 FileSize)
    {
        for (int I = 0; I < Folders; ++I)
            MakeFile(QStringLiteral("%1/d%2/f").arg(Root).arg(I), FileSize);
        return fDir.filePath(Root);
    }

    static TFolderSize Walk(const QString &Folder)
    {
        // A callback that never cancels, so the walk runs to the end.
        return TFolderSizeWalk::Run(Folder, [] { return false; });
    }

    // The text the worker reports last for Request, waiting for it.
    static QString ResultFor(QSignalSpy &Calculated, quint64 Request)
    {
        // Polls up to 100 times with 100 ms waits, about 10 s in all. It rescans every emission,
        // because results for older requests can arrive first. Result[0] is the request number and
        // Result[1] the text.
        for (int Waited = 0; Waited < 100; ++Waited) {
            for (const QList<QVariant> &Result : std::as_const(Calculated)) {
                if (Result[0].toULongLong() == Request)
                    return Result[1].toString();
            }
            Calculated.wait(100);
        }
        // The sentinel text makes QCOMPARE show a missing result rather than an empty string.
        return QStringLiteral("(no result)");
    }

private slots:
    void sumsEveryFileOfTheTreeHiddenOnesIncluded()
    {
        MakeFile(QStringLiteral("sum/a"), 1000);
        MakeFile(QStringLiteral("sum/.hidden/b"), 24);
        MakeFile(QStringLiteral("sum/x/y/z/c"), 1024);
        const TFolderSize Size = Walk(fDir.filePath(QStringLiteral("sum")));
        QCOMPARE(Size.Status, TFolderSize::fsDone);
        // 1000 + 24 + 1024 = 2048. The hidden folder's file is counted, and the folders themselves
        // add nothing.
        QCOMPARE(Size.Bytes, qint64(2048));
    }

    void symbolicLinksAreCountedNotFollowed()
    {
        MakeFile(QStringLiteral("loop/a"), 100);
        MakeFile(QStringLiteral("elsewhere/big"), 1 << 20);
        const QString Loop = fDir.filePath(QStringLiteral("loop"));
        QVERIFY(QFile::link(Loop, Loop + QStringLiteral("/again")));
        QVERIFY(QFile::link(fDir.filePath(QStringLiteral("elsewhere")), Loop + QStringLiteral("/out")));
        // Each link counts as the byte length of its target path. The expected total holds neither
        // the 1 MiB file in "elsewhere" nor a second pass through "loop", so links are not
        // followed.
        const qint64 Links = QFileInfo(Loop + "/again").symLinkTarget().toUtf8().size()
                             + QFileInfo(Loop + "/out").symLinkTarget().toUtf8().size();
        const TFolderSize Size = Walk(Loop);
        QCOMPARE(Size.Status, TFolderSize::fsDone);
        QCOMPARE(Size.Bytes, 100 + Links);
    }

    void aFolderVanishingMidWalkMakesTheTotalUnknown()
    {
        const QString Root = MakeTree(QStringLiteral("vanishing"), 5, 10);
        int Calls = 0;
        const TFolderSize Size = TFolderSizeWalk::Run(Root, [&] {
            // On the third callback every subfolder is deleted mid-walk. The walk then meets
            // missing folders and must report fsUnknown, as a root that never existed does.
            if (++Calls == 3) {
                for (int I = 0; I < 5; ++I)
                    QDir(Root + QStringLiteral("/d%1").arg(I)).removeRecursively();
            }
            return false;
        });
        QCOMPARE(Size.Status, TFolderSize::fsUnknown);
        QCOMPARE(Walk(fDir.filePath(QStringLiteral("never-there"))).Status, TFolderSize::fsUnknown);
    }

    void cancelsBetweenEntries()
    {
        const QString Root = MakeTree(QStringLiteral("cancel"), 3, 10);
        int Calls = 0;
        // The callback returns true on its third call. Calls ending at 3 shows the walk stops at
        // the first true without asking again.
        const TFolderSize Size = TFolderSizeWalk::Run(Root, [&] { return ++Calls > 2; });
        QCOMPARE(Size.Status, TFolderSize::fsCancelled);
        QCOMPARE(Calls, 3);
    }

    void workerMeasuresOnlyWhenReleased()
    {
        const QString Root = MakeTree(QStringLiteral("held"), 2, 512);
        TBkgrdThread_FileInfo Worker;
        QSignalSpy Calculating(&Worker, &TBkgrdThread_FileInfo::SizeCalculating);
        QSignalSpy Calculated(&Worker, &TBkgrdThread_FileInfo::SizeCalculated);
        Worker.start();
        const quint64 Request = Worker.SetFileName(Root);
        // Started but not released: no measurement may begin within 400 ms.
        QVERIFY(!Calculating.wait(400));
        Worker.Release();
        QCOMPARE(ResultFor(Calculated, Request), QStringLiteral("1.00 KB"));
        // One request leads to exactly one SizeCalculating, and the worker's file name is cleared
        // once it finishes.
        QCOMPARE(Calculating.size(), 1);
        QCOMPARE(Worker.FileName(), QString());

        // Measured again when selected again; an empty folder shows "Empty".
        QCOMPARE(ResultFor(Calculated, Worker.SetFileName(Root)), QStringLiteral("1.00 KB"));
        QVERIFY(QDir(fDir.path()).mkdir(QStringLiteral("empty")));
        QCOMPARE(ResultFor(Calculated, Worker.SetFileName(fDir.filePath(QStringLiteral("empty")))),
                 QStringLiteral("Empty"));
    }

    void aVanishedFolderGivesUnknownAndTheWorkerGoesOn()
    {
        TBkgrdThread_FileInfo Worker;
        QSignalSpy Calculated(&Worker, &TBkgrdThread_FileInfo::SizeCalculated);
        Worker.start();
        Worker.Release();
        // A missing folder reports "Unknown", and the next request is still measured.
        QCOMPARE(ResultFor(Calculated, Worker.SetFileName(fDir.filePath(QStringLiteral("gone")))),
                 QStringLiteral("Unknown"));
        const QString Root = MakeTree(QStringLiteral("after"), 1, 2048);
        QCOMPARE(ResultFor(Calculated, Worker.SetFileName(Root)), QStringLiteral("2.00 KB"));
    }

    void aNewFolderReplacesTheOneBeingMeasured()
    {
        // 300 folders keep the first walk busy long enough for the second request to arrive during
        // it.
        const QString Deep = MakeTree(QStringLiteral("deep"), 300, 1);
        const QString Small = MakeTree(QStringLiteral("small"), 3, 1024);
        TBkgrdThread_FileInfo Worker;
        QSignalSpy Calculating(&Worker, &TBkgrdThread_FileInfo::SizeCalculating);
        QSignalSpy Calculated(&Worker, &TBkgrdThread_FileInfo::SizeCalculated);
        QSignalSpy Cancelled(&Worker, &TBkgrdThread_FileInfo::SizeCancelled);
        Worker.start();
        const quint64 First = Worker.SetFileName(Deep);
        Worker.Release();
        // Waits until the deep walk has really begun, so the new request has to replace a running
        // measurement.
        QVERIFY(Calculating.wait(2000));
        Worker.Hold();
        const quint64 Second = Worker.SetFileName(Small);
        Worker.Release();
        QCOMPARE(ResultFor(Calculated, Second), QStringLiteral("3.00 KB"));
        // The deep tree was either cancelled or finished first; it never reports later.
        QVERIFY(Cancelled.size() + Calculated.size() == 2);
        // The last SizeCalculated belongs to the second request, so no late report from the deep
        // walk follows it.
        QCOMPARE(Calculated.last()[0].toULongLong(), Second);
        // Request numbers increase with each SetFileName.
        QVERIFY(First < Second);
    }

    void stoppingWaitsForARunningCalculation()
    {
        const QString Deep = MakeTree(QStringLiteral("stop"), 300, 1);
        auto *Worker = new TBkgrdThread_FileInfo;
        QSignalSpy Calculating(Worker, &TBkgrdThread_FileInfo::SizeCalculating);
        Worker->start();
        Worker->SetFileName(Deep);
        Worker->Release();
        // Ensures the walk is running at the moment the worker is deleted.
        QVERIFY(Calculating.wait(2000));
        delete Worker; // must stop the thread first, not destroy it running
    }
};

QTEST_GUILESS_MAIN(TestFileInfoWorker)
#include "tst_TBkgrdThread_FileInfo.moc"
