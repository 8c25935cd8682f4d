/*
 * Exercises TFileOps against real folders laid out by TOpsFixture. A request built with TOpRequest
 * is added with AddOp, which returns an index; the record is read back with Item, and ExecuteOp
 * runs it forward when passed false and undoes it when passed true. Each check compares the
 * returned flag, the fixture's Snapshot of the tree, the log lines drained with TakeLines and the
 * record's DoneUndone state. Most cases are TRow entries fed through executeForwardAndReverse,
 * while the undo refusals use Apply to play a user's changes in between. Questions and error boxes
 * go to a scripted message service that init installs anew before each test.
 */
#include "fileops/TFileOps.h"
#include "support/TOpsFixture.h"
#include "support/TScriptedMessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cstdio>
#include <stdexcept>

namespace {

// Maps the first word of a row's Op string to its operation type. QMap::value gives a
// value-initialized TOpType for an unknown word, so every row must start with one of these four.
const QMap<QString, TOpType> OpTypes = {
    {"copy", otCopy}, {"move", otMove}, {"rename", otRename}, {"delete", otDelete}};

// One case of executeForwardAndReverse: the tree and request before, then the expected result,
// tree and log after the forward run and, optionally, after the undo.
struct TRow
{
    // A string literal used as the QTest row tag.
    const char *Name;
    QString Op;    // copy, move, rename or delete, followed by flags: overwrite, perm, logonly, dir
    // Source and Dest are relative to the fixture root and made absolute through Abs, except a
    // Dest of "null", which is passed on unchanged for deletions.
    QString Source;
    QString Dest;
    // Layout entries given to Lay before the request is added.
    QStringList Before;
    // The expected return of the forward run. It also fixes the expected state: douDone on
    // success, douNotSet on failure.
    bool ForwardOk;
    // Compared with Snapshot after the forward run.
    QStringList AfterForward;
    // Every line the forward run logged, in order, as drained by TakeLines.
    QStringList ForwardLog;
    // Relative path removed with QFile::remove between the forward run and the undo. Empty leaves
    // the tree as it is.
    QString RemoveBeforeUndo;
    QStringList AfterUndo; // empty: the undo is not tried
    // Every line the undo logged. An empty list with a non-empty AfterUndo means the undo must log
    // nothing.
    QStringList UndoLog;
};

// What a user does between a command and its undo.
void Apply(TOpsFixture &Fixture, const QString &Change)
{
    // The word after the first space, made absolute. For a plain layout item with no space the
    // section is empty and Path goes unused.
    const QString Path = Fixture.Abs(Change.section(' ', 1));
    // Appending keeps the same file in place and only changes its content.
    if (Change.startsWith("edit ")) {
        QFile File(Path);
        QVERIFY(File.open(QIODevice::Append));
        // write returns the number of bytes written, and "+edit" has five.
        QCOMPARE(File.write("+edit"), qint64(5));
    } else if (Change.startsWith("replace ")) {
        // Made beside it first, as editors save, so it is surely another file.
        const bool IsDir = QFileInfo(Path).isDir();
        Fixture.Lay({IsDir ? "new/other=2" : "new=other"});
        // POSIX rename can replace only an empty folder, so the old folder is removed first.
        if (IsDir)
            QVERIFY(QDir(Path).removeRecursively());
        // rename swaps the new entry in under the old name in one step; it returns 0 on success.
        QCOMPARE(::rename(QFile::encodeName(Fixture.Abs("new")).constData(), QFile::encodeName(Path).constData()), 0);
    } else if (Change.startsWith("remove ")) {
        QVERIFY(QFile::remove(Path));
    } else {
        // Any other change is a layout item, such as "a/f=new", which puts a new file where the
        // original was.
        Fixture.Lay({Change});
    }
}

} // namespace

// Lets TRow serve as a QTest column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(TRow)

class TestFileOps : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before each test function and each data row, so scripted answers and
    // recorded texts never carry over from an earlier case.
    void init() { fBoxes = &TScriptedMessageService::InstallNew(); }

    // On a fresh TFileOps the numbers start at 0 and grow by one per call.
    void transactionNumbersStartAtZero()
    {
        TFileOps Ops;
        QCOMPARE(Ops.GetNextSeq(), 0);
        QCOMPARE(Ops.GetNextSeq(), 1);
        QCOMPARE(Ops.GetNextSeq(), 2);
    }

    // Paths are split at the last slash, so "/photo.jpg" gives the folder "/" and the name
    // "photo.jpg", and the spaces around " beach .jpg" stay in the name.
    void recordSplitsPathsAndKeepsNamesVerbatim()
    {
        TFileOps Ops;
        const int Move = Ops.AddOp(TOpRequest::Of(otMove, "/home/u/Pictures/ beach .jpg", "/photo.jpg", 4));
        const TFile &Record = Ops.Item(Move);
        QCOMPARE(Record.SourceDir(), QString("/home/u/Pictures"));
        QCOMPARE(Record.SourceFName(), QString(" beach .jpg"));
        QCOMPARE(Record.DestDir(), QString("/"));
        QCOMPARE(Record.DestFName(), QString("photo.jpg"));
        QCOMPARE(Record.DestPath(), QString("/photo.jpg"));
        QCOMPARE(Record.Sequence(), 4);
        // A record that has not been executed yet is douNotSet.
        QCOMPARE(Record.DoneUndone(), douNotSet);

        // A deletion has no destination; its destination parts read "null", and both flags passed
        // as true come back through IsDir and PermDelete.
        const TFile &Deletion = Ops.Item(Ops.AddOp(TOpRequest::Deletion("/tmp/x", true, true, 5)));
        QVERIFY(!Deletion.HasDestination());
        QCOMPARE(Deletion.DestDir(), QString("null"));
        QCOMPARE(Deletion.DestFName(), QString("null"));
        QVERIFY(Deletion.IsDir() && Deletion.PermDelete());
    }

    // Both an empty string and one holding only whitespace and a control character count as blank,
    // for the source and for the destination alike.
    void blankPathsAreRefused_data()
    {
        QTest::addColumn<QString>("Source");
        QTest::addColumn<QString>("Dest");
        QTest::addColumn<QString>("Message");
        const QString BadSource = "TFile.Create: Must pass a legitimate source file name";
        const QString BadDest = "TFile.Create: Must pass a legitimate destination file name";
        QTest::newRow("empty source") << "" << "/b" << BadSource;
        QTest::newRow("blank source") << " \t\r\n\x01" << "/b" << BadSource;
        QTest::newRow("empty destination") << "/a" << "" << BadDest;
        QTest::newRow("blank destination") << "/a" << "  " << BadDest;
    }

    // A valid request is added first, so the final Count of 1 shows that the refused request was
    // not appended after an existing one.
    void blankPathsAreRefused()
    {
        QFETCH(QString, Source);
        QFETCH(QString, Dest);
        QFETCH(QString, Message);
        TFileOps Ops;
        Ops.AddOp(TOpRequest::Of(otCopy, "/a", "/b", 0));
        try {
            Ops.AddOp(TOpRequest::Of(otCopy, Source, Dest, 0));
            // Reached only if AddOp returned normally, which the rows say it must not.
            QFAIL("no exception");
        } catch (const std::invalid_argument &Error) {
            QCOMPARE(QString(Error.what()), Message);
        }
        QCOMPARE(Ops.Count(), 1);
    }

    // In the shared layouts, Taken occupies the destination with an older file, and Linked
    // occupies it with a symlink whose target is missing, which still blocks a copy or a move.
    // Rows that fail forward leave AfterUndo empty, so their undo is never tried.
    void executeForwardAndReverse_data()
    {
        QTest::addColumn<TRow>("Row");
        const QStringList AB = {"a/", "b/"};
        const QStringList FileInA = {"a/", "a/f=1", "b/"};
        const QStringList FileInB = {"a/", "b/", "b/f=1"};
        const QStringList Copied = {"a/", "a/f=1", "b/", "b/f=1"};
        const QStringList Taken = {"a/", "a/f=1", "b/", "b/f=old"};
        const QStringList Linked = {"a/", "a/f=1", "b/", "b/f->@/b/nowhere"};
        const QString AtoB = "@/a/f to @/b/f";
        const QString UndoAtoB = "(undo) @/b/f to @/a/f";
        // Notable cases: the undo of a copy moves the copy back to the source path, even after the
        // original was removed. The logonly rename touches nothing forward, yet its undo renames
        // a/g to a/f. A permanent deletion's undo succeeds while changing and logging nothing. A
        // permanent deletion of a folder leaves b/keep in place although a link inside points at
        // b. Copying a link, or moving it to another file system, carries the content it points
        // to.
        const TRow Rows[] = {
            {"copy", "copy", "a/f", "b/f", FileInA, true, Copied, {"COPY+ " + AtoB}, "", FileInA, {"COPY+ " + UndoAtoB}},
            {"copy whose original is gone before the undo", "copy", "a/f", "b/f", FileInA, true, Copied,
             {"COPY+ " + AtoB}, "a/f", FileInA, {"COPY+ " + UndoAtoB}},
            {"copy onto an existing file", "copy", "a/f", "b/f", Taken, false, Taken, {"COPY- " + AtoB}, "", {}, {}},
            {"copy onto a dangling link", "copy", "a/f", "b/f", Linked, false, Linked, {"COPY- " + AtoB}, "", {}, {}},
            {"copy, overwrite", "copy overwrite", "a/f", "b/f", Taken, true, Copied, {"COPY+ " + AtoB}, "", FileInA,
             {"COPY+ " + UndoAtoB}},
            {"move", "move", "a/f", "b/f", FileInA, true, FileInB, {"MOVE+ " + AtoB}, "", FileInA, {"MOVE+ " + UndoAtoB}},
            {"move onto an existing file", "move", "a/f", "b/f", Taken, false, Taken, {"MOVE- " + AtoB}, "", {}, {}},
            {"move onto a dangling link", "move", "a/f", "b/f", Linked, false, Linked, {"MOVE- " + AtoB}, "", {}, {}},
            {"move, overwrite", "move overwrite", "a/f", "b/f", Taken, true, FileInB, {"MOVE+ " + AtoB}, "", FileInA,
             {"MOVE+ " + UndoAtoB}},
            {"move of a vanished source", "move", "a/f", "b/f", AB, false, AB, {"MOVE- " + AtoB}, "", {}, {}},
            {"move to another file system", "move", "a/f", "x/f", {"a/f=1"}, true, {"a/", "x/f=1"},
             {"MOVE+ @/a/f to @/x/f"}, "", {"a/", "a/f=1"}, {"MOVE+ (undo) @/x/f to @/a/f"}},
            {"move to another file system onto an existing file", "move", "a/f", "x/f", {"a/f=1", "x/f=old"}, false,
             {"a/", "a/f=1", "x/f=old"}, {"MOVE- @/a/f to @/x/f"}, "", {}, {}},
            {"rename", "rename", "a/f", "a/g", {"a/f=1"}, true, {"a/", "a/g=1"}, {"RENAME+ @/a/f to @/a/g"}, "",
             {"a/", "a/f=1"}, {"RENAME+ (undo) @/a/g to @/a/f"}},
            {"rename onto an existing name", "rename", "a/f", "a/g", {"a/f=1", "a/g=2"}, false, {"a/", "a/f=1", "a/g=2"},
             {"RENAME- @/a/f to @/a/g"}, "", {}, {}},
            {"rename of a folder", "rename dir", "a/d", "a/e", {"a/d/f=1"}, true, {"a/", "a/e/", "a/e/f=1"},
             {"RENAME+ @/a/d to @/a/e"}, "", {"a/", "a/d/", "a/d/f=1"}, {"RENAME+ (undo) @/a/e to @/a/d"}},
            {"rename made elsewhere", "rename logonly", "a/f", "a/g", {"a/g=1"}, true, {"a/", "a/g=1"},
             {"RENAME+ @/a/f to @/a/g"}, "", {"a/", "a/f=1"}, {"RENAME+ (undo) @/a/g to @/a/f"}},
            {"delete to the trash", "delete", "a/f", "null", {"a/f=1"}, true, {"a/"},
             {"DELETE+ @/a/f to the Recycle Bin"}, "", {"a/", "a/f=1"}, {"DELETE+ (restore from Recycle Bin) @/a/f"}},
            {"delete permanently", "delete perm", "a/f", "null", {"a/f=1"}, true, {"a/"},
             {"DELETE+ (permanently deleted) @/a/f"}, "", {"a/"}, {}},
            {"delete a folder permanently, links not followed", "delete perm dir", "a/d", "null",
             {"a/d/e/f=1", "a/d/g=2", "a/d/l->../../b", "b/keep=3"}, true, {"a/", "b/", "b/keep=3"},
             {"DELETE+ (permanently deleted) @/a/d"}, "", {"a/", "b/", "b/keep=3"}, {}},
            {"copy of a relative link copies what it points to", "copy", "a/l", "b/l", {"a/f=1", "a/l->f", "b/"},
             true, {"a/", "a/f=1", "a/l->@/a/f", "b/", "b/l=1"}, {"COPY+ @/a/l to @/b/l"}, "",
             {"a/", "a/f=1", "a/l->@/a/f", "b/"}, {"COPY+ (undo) @/b/l to @/a/l"}},
            {"copy of a dangling link", "copy", "a/l", "b/l", {"a/l->nowhere", "b/"}, false,
             {"a/", "a/l->@/a/nowhere", "b/"}, {"COPY- @/a/l to @/b/l"}, "", {}, {}},
            {"move of a relative link to another file system moves its content", "move", "a/l", "x/l",
             {"a/f=1", "a/l->f"}, true, {"a/", "a/f=1", "x/l=1"}, {"MOVE+ @/a/l to @/x/l"}, "", {}, {}},
            {"move of a dangling link to another file system", "move", "a/l", "x/l", {"a/l->nowhere"}, false,
             {"a/", "a/l->@/a/nowhere"}, {"MOVE- @/a/l to @/x/l"}, "", {}, {}},
            {"delete permanently a vanished file", "delete perm", "a/f", "null", {"a/"}, false, {"a/"},
             {"DELETE- (permanently deleted) @/a/f"}, "", {}, {}},
        };
        // The row's Name becomes its QTest tag.
        for (const TRow &Row : Rows)
            QTest::newRow(Row.Name) << Row;
    }

    void executeForwardAndReverse()
    {
        QFETCH(TRow, Row);
        TOpsFixture Fixture;
        // Rows that touch x/ need a second file system and are skipped without one.
        if ((Row.Dest.startsWith("x/") || Row.Source.startsWith("x/")) && !Fixture.HasOtherFileSystem())
            QSKIP(TOtherFileSystem::SkipReason());
        Fixture.Lay(Row.Before);
        // Words after the first are flags. Each flag the test does not look for is ignored.
        const QStringList Flags = Row.Op.split(' ');
        TOpRequest Op = TOpRequest::Of(OpTypes.value(Flags.first()), Fixture.Abs(Row.Source),
                                       Row.Dest == "null" ? Row.Dest : Fixture.Abs(Row.Dest), 0);
        Op.IsDir = Flags.contains("dir");
        Op.PermDelete = Flags.contains("perm");
        Op.LogOnly = Flags.contains("logonly");
        Op.Overwrite = Flags.contains("overwrite");
        const int Index = Fixture.Ops.AddOp(Op);
        // The reference is read after each ExecuteOp, because nothing is added between the two
        // runs.
        TFile &Record = Fixture.Ops.Item(Index);

        // false runs the operation forward.
        QCOMPARE(Fixture.Ops.ExecuteOp(Index, false), Row.ForwardOk);
        QCOMPARE(Fixture.Snapshot(), Row.AfterForward);
        QCOMPARE(Fixture.TakeLines(), Row.ForwardLog);
        QCOMPARE(Record.DoneUndone(), Row.ForwardOk ? douDone : douNotSet);
        if (Row.AfterUndo.isEmpty())
            return;

        // Removes the given path before undoing, so the undo must cope with a missing original.
        if (!Row.RemoveBeforeUndo.isEmpty())
            QVERIFY(QFile::remove(Fixture.Abs(Row.RemoveBeforeUndo)));
        // Whenever an undo is tried in these rows, it must succeed.
        QVERIFY(Fixture.Ops.ExecuteOp(Index, true));
        QCOMPARE(Fixture.Snapshot(), Row.AfterUndo);
        QCOMPARE(Fixture.TakeLines(), Row.UndoLog);
        QCOMPARE(Record.DoneUndone(), douUndone);
    }

    // A refused undo must leave the record douDone and the tree unchanged, so that once the
    // blocker is removed the same record can still be undone.
    void failuresChangeNoStateAndSucceedLater()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/f=1", "b/"});
        const int Index = Fixture.Ops.AddOp(TOpRequest::Of(otMove, Fixture.Abs("a/f"), Fixture.Abs("b/f"), 0));
        QVERIFY(Fixture.Ops.ExecuteOp(Index, false));
        Fixture.Lay({"a/f=other"}); // the old place is taken: the undo must not replace it
        // fBoxes is passed in so that the failure's message goes to the scripted service.
        QVERIFY(!Fixture.Ops.ExecuteOp(Index, true, {}, fBoxes));
        QCOMPARE(Fixture.Ops.Item(Index).DoneUndone(), douDone);
        QCOMPARE(Fixture.Snapshot(), QStringList({"a/", "a/f=other", "b/", "b/f=1"}));
        QVERIFY(QFile::remove(Fixture.Abs("a/f")));
        QVERIFY(Fixture.Ops.ExecuteOp(Index, true, {}, fBoxes));
        QCOMPARE(Fixture.Ops.Item(Index).DoneUndone(), douUndone);
        // Of the two attempts, only the failed one showed a box.
        QCOMPARE(fBoxes->Texts().size(), 1);
        QVERIFY(fBoxes->Texts().first().startsWith("Error during file transport: "));
    }

    // A move that renames the file keeps the stamp its command saw before it: an
    // edit in between makes the undo leave the file, as an edit after it does. A
    // move onto another file system makes a new file and looks at that instead.
    void aRenamingMoveKeepsTheStampSeenBeforeIt_data()
    {
        QTest::addColumn<QString>("Dest");
        QTest::addColumn<bool>("EditedBetween");
        QTest::addColumn<QStringList>("AfterUndo");
        QTest::newRow("unchanged") << "b/f" << false << QStringList{"a/", "a/f=1", "b/"};
        QTest::newRow("edited before the move") << "b/f" << true << QStringList{"a/", "b/", "b/f=22"};
        QTest::newRow("onto another file system") << "x/f" << false << QStringList{"a/", "a/f=1", "b/"};
    }

    // The stamp is taken before any edit. With EditedBetween, a/f=22 is laid after the stamp, the
    // move still succeeds, and the undo returns false, leaving the file at b/f.
    void aRenamingMoveKeepsTheStampSeenBeforeIt()
    {
        QFETCH(QString, Dest);
        QFETCH(bool, EditedBetween);
        QFETCH(QStringList, AfterUndo);
        TOpsFixture Fixture;
        // The row that moves to x/ is skipped when no second file system exists.
        if (Dest.startsWith("x/") && !Fixture.HasOtherFileSystem())
            QSKIP("no other file system");
        Fixture.Lay({"a/f=1", "b/"});
        const int Index = Fixture.Ops.AddOp(TOpRequest::Of(otMove, Fixture.Abs("a/f"), Fixture.Abs(Dest), 0));
        Fixture.Ops.Item(Index).SetSourceStamp(TFileStamp::Of(Fixture.Abs("a/f")));
        if (EditedBetween)
            Fixture.Lay({"a/f=22"});
        QVERIFY(Fixture.Ops.ExecuteOp(Index, false));
        QCOMPARE(Fixture.Ops.ExecuteOp(Index, true), !EditedBetween);
        // Only entries under a/ and b/ are compared, so whatever sits under x/ does not matter.
        QCOMPARE(Fixture.Snapshot().filter(QRegularExpression("^[ab]/")), AfterUndo);
    }

    // Between a command and its undo the user may edit or replace what it made, or
    // put a new file where the original was: the undo then takes nothing back.
    void undoLeavesWhatTheUserMadeSince_data()
    {
        QTest::addColumn<QString>("Op");
        QTest::addColumn<QStringList>("Before");
        QTest::addColumn<QString>("Source");
        QTest::addColumn<QString>("Dest");
        QTest::addColumn<QStringList>("Changes"); // "edit P", "replace P", "remove P" or a layout item
        // A file in a/ with an empty b/ as the destination folder, shared by most rows.
        const QStringList FileInA = {"a/f=1", "b/"};
        QTest::newRow("edited copy") << "copy" << FileInA << "a/f" << "b/f" << QStringList{"edit b/f"};
        QTest::newRow("copy replaced") << "copy" << FileInA << "a/f" << "b/f" << QStringList{"replace b/f"};
        QTest::newRow("copy replaced, original gone")
            << "copy" << FileInA << "a/f" << "b/f" << QStringList{"replace b/f", "remove a/f"};
        QTest::newRow("moved file edited") << "move" << FileInA << "a/f" << "b/f" << QStringList{"edit b/f"};
        QTest::newRow("moved file replaced") << "move" << FileInA << "a/f" << "b/f" << QStringList{"replace b/f"};
        // The moved file replaced b/f=old, and then a new file is laid at a/f.
        QTest::newRow("overwriting move, new file at the old place")
            << "move overwrite" << QStringList{"a/f=1", "b/f=old"} << "a/f" << "b/f" << QStringList{"a/f=new"};
        QTest::newRow("renamed file replaced") << "rename" << QStringList{"a/f=1"} << "a/f" << "a/g"
                                               << QStringList{"replace a/g"};
        QTest::newRow("renamed folder replaced") << "rename dir" << QStringList{"a/d/f=1"} << "a/d" << "a/e"
                                                 << QStringList{"replace a/e"};
    }

    // After the forward run, the Changes are played in order and the tree is recorded. The undo
    // must then return false, leave that tree exactly as it was and keep the record douDone.
    void undoLeavesWhatTheUserMadeSince()
    {
        QFETCH(QString, Op);
        QFETCH(QStringList, Before);
        QFETCH(QString, Source);
        QFETCH(QString, Dest);
        QFETCH(QStringList, Changes);
        TOpsFixture Fixture;
        Fixture.Lay(Before);
        const QStringList Flags = Op.split(' ');
        TOpRequest Request = TOpRequest::Of(OpTypes.value(Flags.first()), Fixture.Abs(Source), Fixture.Abs(Dest), 0);
        Request.IsDir = Flags.contains("dir");
        Request.Overwrite = Flags.contains("overwrite");
        const int Index = Fixture.Ops.AddOp(Request);
        QVERIFY(Fixture.Ops.ExecuteOp(Index, false));
        for (const QString &Change : Changes)
            Apply(Fixture, Change);
        const QStringList Changed = Fixture.Snapshot();
        // Drains the forward run's line, so that only the undo's own line is counted below.
        Fixture.TakeLines();

        QVERIFY(!Fixture.Ops.ExecuteOp(Index, true));
        QCOMPARE(Fixture.Snapshot(), Changed);
        QCOMPARE(Fixture.Ops.Item(Index).DoneUndone(), douDone);
        const QStringList Lines = Fixture.TakeLines();
        QCOMPARE(Lines.size(), 1);
        // "- (undo) " marks a failed undo line, as "COPY-" marks a failed copy.
        QVERIFY2(Lines.first().contains("- (undo) "), qPrintable(Lines.first()));
    }

    // The trashed file is removed from the fixture's trash folder by its TrashName. The restore
    // must then fail, log a failure line and keep the record douDone.
    void restoreFailsWhenTheTrashLostTheItem()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/f=1"});
        const int Index = Fixture.Ops.AddOp(TOpRequest::Of(otDelete, Fixture.Abs("a/f"), "null", 0));
        QVERIFY(Fixture.Ops.ExecuteOp(Index, false));
        QVERIFY(QFile::remove(Fixture.Recycler()->Folder() + "/" + Fixture.Ops.Item(Index).TrashName()));
        // Drains the deletion's line so that only the restore's line is compared.
        Fixture.TakeLines();
        QVERIFY(!Fixture.Ops.ExecuteOp(Index, true));
        QCOMPARE(Fixture.TakeLines(), QStringList{"DELETE- (restore from Recycle Bin) @/a/f"});
        QCOMPARE(Fixture.Ops.Item(Index).DoneUndone(), douDone);
    }

    // Uses a TFileOps of its own rather than Fixture.Ops, so that both flags false send the file
    // to the trash under XDG_DATA_HOME instead of the fixture's.
    void deletionGoesToTheUsersTrashAndComesBack()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/f=1"});
        TFileOps Ops; // its own trash: the one of the test's temporary home
        const int Index = Ops.AddOp(TOpRequest::Deletion(Fixture.Abs("a/f"), false, false, 0));
        QVERIFY(Ops.ExecuteOp(Index, false));
        QCOMPARE(Fixture.Snapshot(), QStringList{"a/"});
        // The item lies in Trash/files under XDG_DATA_HOME, the freedesktop trash layout.
        QVERIFY(Ops.Item(Index).TrashName().startsWith(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/"));
        QVERIFY(Ops.ExecuteOp(Index, true));
        QCOMPARE(Fixture.Snapshot(), QStringList({"a/", "a/f=1"}));
    }

    // Answering Ok creates b/c and the move succeeds. Cancel makes it fail with no log line at
    // all. With b laid as a file, no question is asked; an error text is shown, and a failure line
    // is logged.
    void missingDestinationFolderIsCreatedOnlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<bool>("Agree");
        QTest::addColumn<QString>("Layout");
        QTest::addColumn<bool>("Ok");
        QTest::addColumn<QStringList>("Lines");
        QTest::addColumn<QString>("Said");
        const QString Question = QStringLiteral("The @/b/c destination folder does not  exist. Create it?");
        QTest::newRow("created") << true << "" << true << QStringList{"MOVE+ @/a/f to @/b/c/f"} << Question;
        QTest::newRow("declined") << false << "" << false << QStringList{} << Question;
        // A folder below a file is never offered for creation.
        QTest::newRow("below a file") << true << "b=a file" << false << QStringList{"MOVE- @/a/f to @/b/c/f"}
                                      << QStringLiteral("The destination @/b is a file, not a folder.");
    }

    void missingDestinationFolderIsCreatedOnlyWhenTheUserSaysSo()
    {
        QFETCH(bool, Agree);
        QFETCH(QString, Layout);
        QFETCH(bool, Ok);
        QFETCH(QStringList, Lines);
        QFETCH(QString, Said);
        TOpsFixture Fixture;
        Fixture.Lay({"a/f=1"});
        if (!Layout.isEmpty())
            Fixture.Lay({Layout});
        // Sets the scripted reply that the next question receives.
        fBoxes->Answer(Agree ? TMessageService::Ok : TMessageService::Cancel);
        const int Index = Fixture.Ops.AddOp(TOpRequest::Of(otMove, Fixture.Abs("a/f"), Fixture.Abs("b/c/f"), 0));

        QCOMPARE(Fixture.Ops.ExecuteOp(Index, false, {}, fBoxes), Ok);
        QCOMPARE(Fixture.TakeLines(), Lines);
        // Abs of an empty path ends with a slash, which chopped(1) drops. If Abs("") were
        // "/tmp/r/", then "@/b/c" would read "/tmp/r/b/c".
        QCOMPARE(fBoxes->Texts().first(), Said.replace(QStringLiteral("@"), Fixture.Abs(QString()).chopped(1)));
        // Success moves the file, and failure leaves it where it was.
        QCOMPARE(QFile::exists(Fixture.Abs("b/c/f")), Ok);
        QCOMPARE(QFile::exists(Fixture.Abs("a/f")), !Ok);
        if (!Layout.isEmpty())
            QVERIFY(QFileInfo(Fixture.Abs("b")).isFile());
    }

    // The folders a/not/yet do not exist, yet a positive amount of space must still be reported
    // for the path.
    void availableSpaceOfAFolderYetToBeMade()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/"});
        const std::optional<qint64> Space = GetAvailableSpaceFor(Fixture.Abs("a/not/yet/f.jpg"));
        QVERIFY(Space.has_value());
        QVERIFY(*Space > 0);
    }

private:
    // Set by init before every test; it points at the scripted service that the tests pass to
    // ExecuteOp.
    TScriptedMessageService *fBoxes = nullptr;
};

// Runs the tests under a QCoreApplication without a GUI. The .moc include is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_TFileOps.moc"
