/*
 * Tests the recycle bin view over a trash. Each test runs in a fresh temporary home with a work
 * folder. Files are trashed at pinned clock minutes, then the test checks listing, lookup,
 * restore, erase and empty, and that emptying stops at links and mount points. A TRecycleBin holds
 * the entries from its construction or its last Refresh, so later trashings are not seen until it
 * is refreshed.
 */
#include "common/TClock.h"
#include "fileops/TRecycleBin.h"
#include "platform/TSafeFileOps.h"
#include "support/TOtherFileSystem.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"
#include "support/TTestMount.h"
#include "support/TTestTree.h"
#include "support/TTrashFixture.h"

#include <QDir>
#include <QtTest>

using namespace TTestTree;
using namespace TTrashFixture;

class TestRecycleBin : public QObject
{
    Q_OBJECT

private:
    // Made in init and dropped in cleanup, so no test sees another's trash or files.
    std::unique_ptr<TTempHome> fHome;
    QString Work() const { return fHome->Path() + QStringLiteral("/work"); }

    // Trashes Path at the given minute and returns where it went.
    static QString Recycle(const TTrash &Trash, const QString &Path, int Minute)
    {
        // Pins the clock so the item's trash time is the given minute; Reset straight after keeps
        // the fixed time from leaking into later calls.
        TClock::SetFixed(QDateTime(QDate(2026, 5, 1), QTime(12, Minute)));
        const TTrashResult Result = Trash.MoveToTrash(Path);
        TClock::Reset();
        // A failed trashing returns a "failed: " text instead of a path, so a later comparison or
        // lookup shows the error rather than passing on an empty value.
        return Result.Ok() ? Result.Item.FilesPath() : QStringLiteral("failed: ") + Result.ErrorString();
    }

private slots:
    void init()
    {
        fHome = std::make_unique<TTempHome>();
        QVERIFY(QDir().mkpath(Work()));
    }
    void cleanup() { fHome.reset(); }

    void listsEntriesWithTheirOriginsAndSizes()
    {
        const TTrash Trash{TMountTable()};
        const QString Path = Work() + QStringLiteral("/song.mp3");
        Write(Path, QByteArray(1000, 'a'));
        // The same path is trashed twice with different contents, giving two entries for one
        // origin.
        const QString Older = Recycle(Trash, Path, 1);
        Write(Path, QByteArray(250, 'b'));
        const QString Newer = Recycle(Trash, Path, 2);
        Write(Work() + QStringLiteral("/folder/inner.txt"), "inner");
        Recycle(Trash, Work() + QStringLiteral("/folder"), 3);

        TRecycleBin Bin(Trash);
        QCOMPARE(Bin.Count(), 3);
        // 1000 + 250 = 1250: the folder entry adds nothing to the total the test expects.
        QCOMPARE(Bin.TotalSize(), qint64(1250));
        QVERIFY(Bin.FindByFileSysPath(Older));
        QCOMPARE(Bin.FindByFileSysPath(Older)->Size(), qint64(1000));
        // With two entries for one origin, lookup by original path gives the later one.
        QCOMPARE(Bin.FindByFilePath(Path)->FileSysPath(), Newer);
        QVERIFY(Bin.FindByFilePath(Work() + QStringLiteral("/folder"))->IsDir());
        QVERIFY(!Bin.FindByFilePath(Work() + QStringLiteral("/other")));

        // The list is a picture of the last refresh, not a live view.
        Write(Work() + QStringLiteral("/late.txt"), "late");
        Recycle(Trash, Work() + QStringLiteral("/late.txt"), 4);
        // Still 3 after the fourth trashing; only Refresh picks it up.
        QCOMPARE(Bin.Count(), 3);
        QVERIFY(Bin.Refresh().Ok());
        QCOMPARE(Bin.Count(), 4);
    }

    void undeleteBringsBackTheVeryEntry()
    {
        const TTrash Trash{TMountTable()};
        const QString Path = Work() + QStringLiteral("/draft.txt");
        Write(Path, "first draft");
        const QString First = Recycle(Trash, Path, 1);
        Write(Path, "second draft");
        Recycle(Trash, Path, 2);

        const TRecycleBin Bin(Trash);
        QVERIFY(Bin.Restore(*Bin.FindByFileSysPath(First)).Ok());
        QCOMPARE(Read(Path), QByteArray("first draft"));

        // The other one may not take its place.
        const QString Error = Bin.Restore(*Bin.FindByFilePath(Path)).ErrorString();
        QVERIFY(Error.contains(Path));
        QCOMPARE(Read(Path), QByteArray("first draft"));
    }

    void emptyingAsksAndThenRemovesEveryEntry()
    {
        TOtherFileSystem Volume;
        // When no second file system is at hand, the default mount table is used and the test
        // expects two entries instead of three.
        const TTrash Trash(Volume.Path().isEmpty() ? TMountTable() : OnlyVolume(Volume.Path()));
        Write(Work() + QStringLiteral("/home.txt"), "home");
        const QString Trashed = Recycle(Trash, Work() + QStringLiteral("/home.txt"), 1);
        const QString Outside = Work() + QStringLiteral("/outside");
        Write(Outside + QStringLiteral("/keep.txt"), "keep");
        // A symlink to a folder outside the trash is trashed, so emptying must remove the link
        // without touching the folder it points to.
        QVERIFY(QFile::link(Outside, Work() + QStringLiteral("/link")));
        Recycle(Trash, Work() + QStringLiteral("/link"), 2);
        if (!Volume.Path().isEmpty()) {
            Write(Volume.Path() + QStringLiteral("/away.txt"), "away");
            Recycle(Trash, Volume.Path() + QStringLiteral("/away.txt"), 3);
        }
        TRecycleBin Bin(Trash);
        const int Entries = Volume.Path().isEmpty() ? 2 : 3;
        QCOMPARE(Bin.Count(), Entries);

        // Each ConfirmEmpty call shows one scripted box: No gives false, Yes gives true.
        TScriptedMessageService &Boxes = TScriptedMessageService::InstallNew();
        Boxes.Answer(TMessageService::No);
        QVERIFY(!TRecycleBin::ConfirmEmpty());
        Boxes.Answer(TMessageService::Yes);
        QVERIFY(TRecycleBin::ConfirmEmpty());
        QCOMPARE(Boxes.Texts().value(0),
                 QStringLiteral("Are you sure you want to empty the Recycle Bin?  This cannot be undone, and "
                                "could interfere with Tidymoor's Undo feature!"));

        // Copied before emptying, since Refresh drops the entry; restoring it afterwards must fail
        // and must not make the file again.
        const TRecycleBinFile Emptied = *Bin.FindByFileSysPath(Trashed);
        QVERIFY(Bin.Empty().Ok());
        QVERIFY(Bin.Refresh().Ok());
        QCOMPARE(Bin.Count(), 0);
        QCOMPARE(Snapshot(Outside), QStringList{"keep.txt=keep"});

        // An undo that comes later finds nothing to restore and says so.
        QVERIFY(!Bin.Restore(Emptied).Ok());
        QVERIFY(!TSafeFileOps::Exists(Work() + QStringLiteral("/home.txt")));
    }

    // Emptying never reaches into a file system mounted inside a trashed folder.
    void emptyingLeavesAMountInsideWhole()
    {
        const TTrash Trash{TMountTable()};
        Write(Work() + QStringLiteral("/album/cover.jpg"), "cover");
        const QString Trashed = Recycle(Trash, Work() + QStringLiteral("/album"), 1);
        Write(Work() + QStringLiteral("/phone/DCIM/1.jpg"), "only copy");
        QVERIFY(QDir().mkpath(Trashed + QStringLiteral("/phone")));
        // Bind-mounts a real folder inside a trashed folder; the test is skipped where such a
        // mount cannot be made.
        const TTestMount Phone = TTestMount::Bind(Work() + QStringLiteral("/phone"), Trashed + QStringLiteral("/phone"));
        if (!Phone.IsMounted())
            QSKIP(TTestMount::SkipReason());

        // Emptying fails with an error that names the mount point, and the file on the mounted
        // folder keeps its content.
        const QString Error = TRecycleBin(Trash).Empty().ErrorString();
        QVERIFY2(Error.contains(Trashed + QStringLiteral("/phone")), qPrintable(Error));
        QCOMPARE(Read(Work() + QStringLiteral("/phone/DCIM/1.jpg")), QByteArray("only copy"));
    }

    void erasingOneEntryLeavesTheOthers()
    {
        const TTrash Trash{TMountTable()};
        const QString Target = Work() + QStringLiteral("/target");
        Write(Target + QStringLiteral("/keep.txt"), "keep");
        // The trashed item is a link to Target; erasing it must leave Target's own file in place.
        QVERIFY(QFile::link(Target, Work() + QStringLiteral("/link")));
        const QString Link = Recycle(Trash, Work() + QStringLiteral("/link"), 1);
        Write(Work() + QStringLiteral("/other.txt"), "other");
        const QString Other = Recycle(Trash, Work() + QStringLiteral("/other.txt"), 2);

        TRecycleBin Bin(Trash);
        QVERIFY(Bin.Erase(*Bin.FindByFileSysPath(Link)).Ok());
        QVERIFY(Bin.Refresh().Ok());
        QCOMPARE(Bin.Count(), 1);
        QVERIFY(Bin.FindByFileSysPath(Other));
        QCOMPARE(Read(Target + QStringLiteral("/keep.txt")), QByteArray("keep"));
    }
};

QTEST_GUILESS_MAIN(TestRecycleBin)
#include "tst_TRecycleBin.moc"
