/*
 * Tests undoing recorded file operations one transaction at a time. Do records an operation
 * through AddOp and runs it at once with ExecuteOp, building deletions with TOpRequest::Deletion
 * and every other type with TOpRequest::Of. TUndoer lists the undoable records and names the
 * newest transaction, and RunUndo reverses one transaction and reports whether errors occurred. A
 * scripted message service, installed afresh before each test, answers and records the questions
 * undo asks. The tests cover order, rows beyond the shown limit, a record that fails alone and
 * stays undoable, a refused folder, and items lost to an emptied trash.
 */
#include "fileops/TUndoer.h"

#include "fileops/TTrashRecycler.h"
#include "support/TOpsFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"

#include <QtTest>

class TestUndoer : public QObject
{
    Q_OBJECT

private:
    // Records and carries out one operation of transaction Sequence.
    static bool Do(TOpsFixture &Fixture, const QString &From, const QString &To, TOpType Type, int Sequence,
                   bool Permanent = false)
    {
        // An empty To means the operation has no destination, as for deletions.
        const QString Dest = To.isEmpty() ? TFile::NoDestination : Fixture.Abs(To);
        return Fixture.Ops.ExecuteOp(
            Fixture.Ops.AddOp(Type == otDelete ? TOpRequest::Deletion(Fixture.Abs(From), false, Permanent, Sequence)
                                               : TOpRequest::Of(Type, Fixture.Abs(From), Dest, Sequence)),
            false);
    }

private slots:
    // A new scripted service for each test, so answers and recorded texts do not carry over from
    // one test to the next.
    void init() { fBoxes = &TScriptedMessageService::InstallNew(); }

    void lastTransactionFirst()
    {
        TOpsFixture Fixture;
        TUndoer Undoer(Fixture.Ops);
        // -1 means no transaction is left to undo.
        QCOMPARE(Undoer.LastTransaction(), -1);
        QVERIFY(Undoer.Rows().isEmpty());

        Fixture.Lay({"a/1=1", "a/2=2", "a/3=3", "b/", "c=x"});
        const int Moves = Fixture.Ops.GetNextSeq();
        for (const char *Name : {"1", "2", "3"})
            QVERIFY(Do(Fixture, QStringLiteral("a/") + Name, QStringLiteral("b/") + Name, otMove, Moves));
        const int Copy = Fixture.Ops.GetNextSeq();
        QVERIFY(Do(Fixture, "b/1", "a/1", otCopy, Copy));
        QVERIFY(Do(Fixture, "c", "", otDelete, Fixture.Ops.GetNextSeq(), true)); // never listed
        QVERIFY(!Do(Fixture, "a/none", "b/none", otMove, Fixture.Ops.GetNextSeq())); // failed: never listed

        const QList<TUndoer::TRow> Rows = Undoer.Rows();
        // Three moves and the copy; the permanent deletion and the failed move are left out.
        QCOMPARE(Rows.size(), 4);
        QCOMPARE(Rows.last().Sequence, Copy);
        QCOMPARE(Rows.last().Operation, "Copy");
        // Files reads "source to destination" with absolute paths.
        QCOMPARE(Rows.last().Files, Fixture.Abs("b/1") + " to " + Fixture.Abs("a/1"));
        QCOMPARE(Rows.first().Sequence, Moves);

        // The newest transaction is undone first; after it, LastTransaction falls back to the
        // moves, then to -1 once nothing is left.
        QCOMPARE(Undoer.LastTransaction(), Copy);
        QVERIFY(!RunUndo(Fixture.Ops, Copy).Errors);
        // Undoing the copy removes a/1 again while b/1 stays.
        QCOMPARE(Fixture.Snapshot(), QStringList({"a/", "b/", "b/1=1", "b/2=2", "b/3=3"}));
        QCOMPARE(Undoer.LastTransaction(), Moves);
        QVERIFY(!RunUndo(Fixture.Ops, Moves).Errors);
        QCOMPARE(Fixture.Snapshot(), QStringList({"a/", "a/1=1", "a/2=2", "a/3=3", "b/"}));
        QCOMPARE(Undoer.LastTransaction(), -1);
    }

    void wholeTransactionIsUndoneThoughOnlyTheLastRowsShow()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"b/"});
        const int Sequence = Fixture.Ops.GetNextSeq();
        for (int I = 0; I < 20; ++I) {
            // Names are zero-padded to two digits, so 7 becomes 07 and the files sort in number
            // order.
            Fixture.Lay({QStringLiteral("a/%1=%1").arg(I, 2, 10, QLatin1Char('0'))});
            QVERIFY(Do(Fixture, QStringLiteral("a/%1").arg(I, 2, 10, QLatin1Char('0')),
                       QStringLiteral("b/%1").arg(I, 2, 10, QLatin1Char('0')), otMove, Sequence));
        }
        TUndoer Undoer(Fixture.Ops);
        // Rows shows at most ShownRecords of the 20 records, but RecordCount and the undo itself
        // cover the whole transaction: 20 steps.
        QCOMPARE(Undoer.Rows().size(), TUndoer::ShownRecords);
        QCOMPARE(Undoer.RecordCount(Sequence), 20);
        int Steps = 0;
        QVERIFY(!RunUndo(Fixture.Ops, Sequence, &Steps).Errors);
        QCOMPARE(Steps, 20);
        // "b/" matches only the now empty folder; "a/" matches the folder and its 20 files, 21 in
        // all.
        QCOMPARE(Fixture.Snapshot().filter("b/").size(), 1);
        QCOMPARE(Fixture.Snapshot().filter("a/").size(), 21);
    }

    void reusedNameFailsThatRecordOnly()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=1", "a/2=2", "b/"});
        const int Sequence = Fixture.Ops.GetNextSeq();
        QVERIFY(Do(Fixture, "a/1", "b/1", otMove, Sequence));
        QVERIFY(Do(Fixture, "a/2", "b/2", otMove, Sequence));
        // A new a/1 takes the name that undoing the first move needs.
        Fixture.Lay({"a/1=newcomer"});
        TUndoer Undoer(Fixture.Ops);
        QVERIFY(RunUndo(Fixture.Ops, Sequence).Errors);
        // Only b/1 stays where the move put it; a/2 came back and the newcomer is untouched.
        QCOMPARE(Fixture.Snapshot(), QStringList({"a/", "a/1=newcomer", "a/2=2", "b/", "b/1=1"}));
        // The failed record stays undoable: once the name is free, undo retries it alone.
        QCOMPARE(Undoer.RecordCount(Sequence), 1);
        QVERIFY(QFile::remove(Fixture.Abs("a/1")));
        QVERIFY(!RunUndo(Fixture.Ops, Sequence).Errors);
        QCOMPARE(Fixture.Snapshot(), QStringList({"a/", "a/1=1", "a/2=2", "b/"}));
    }

    // Each source folder that is gone is asked about; one the user does not let
    // be made keeps its file where the command put it, to be undone later.
    void everyMissingSourceFolderIsAskedFor()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a/1=1", "b/2=2", "c/"});
        const int Sequence = Fixture.Ops.GetNextSeq();
        QVERIFY(Do(Fixture, "a/1", "c/1", otMove, Sequence));
        QVERIFY(Do(Fixture, "b/2", "c/2", otMove, Sequence));
        // Both source folders are removed after the moves, so undo has to ask about each.
        QVERIFY(QDir(Fixture.Abs("a")).removeRecursively());
        QVERIFY(QDir(Fixture.Abs("b")).removeRecursively());
        // Answers are used in order: Ok for folder a, Cancel for folder b.
        fBoxes->Answer(TMessageService::Ok);
        fBoxes->Answer(TMessageService::Cancel);

        QVERIFY(RunUndo(Fixture.Ops, Sequence).Errors);

        const QString Question = QStringLiteral("The %1 destination folder does not  exist. Create it?");
        QCOMPARE(fBoxes->Texts(), QStringList({Question.arg(Fixture.Abs("a")), Question.arg(Fixture.Abs("b"))}));
        // a/ was recreated with 1 back in it; b was refused, so 2 stays in c.
        QCOMPARE(Fixture.Snapshot(), QStringList({"a/", "a/1=1", "c/", "c/2=2"}));
        // The refused record, b/2 to c/2, is the one left.
        QCOMPARE(TUndoer(Fixture.Ops).RecordCount(Sequence), 1);
        fBoxes->Clear();
        QVERIFY(!RunUndo(Fixture.Ops, Sequence).Errors); // the box's default: Ok
        QCOMPARE(Fixture.Snapshot(), QStringList({"a/", "a/1=1", "b/", "b/2=2", "c/"}));
    }

    void emptiedTrashFailsOnlyTheLostItems()
    {
        // Gives the test a home folder of its own, where the trash is kept.
        TTempHome Home;
        TOpsFixture Fixture;
        TTrashRecycler Recycler{TTrash(TMountTable())};
        Fixture.Ops.SetRecycler(&Recycler);
        Fixture.Lay({"a=1", "b=2"});
        const int First = Fixture.Ops.GetNextSeq();
        QVERIFY(Do(Fixture, "a", "", otDelete, First));
        // Emptying the trash loses the first deletion's item before the second deletion is made.
        QVERIFY(TTrash(TMountTable()).Empty().Ok());
        const int Second = Fixture.Ops.GetNextSeq();
        QVERIFY(Do(Fixture, "b", "", otDelete, Second));

        TUndoer Undoer(Fixture.Ops);
        // The second deletion still comes back from the trash.
        QVERIFY(!RunUndo(Fixture.Ops, Second).Errors);
        QCOMPARE(Fixture.Snapshot(), QStringList({"b=2"}));
        QCOMPARE(Undoer.LastTransaction(), First);
        QVERIFY(RunUndo(Fixture.Ops, First).Errors);
        QCOMPARE(Fixture.Snapshot(), QStringList({"b=2"}));
        // The failed transaction stays the last one, so it can be tried again.
        QCOMPARE(Undoer.LastTransaction(), First);
    }

private:
    TScriptedMessageService *fBoxes = nullptr;
};

QTEST_GUILESS_MAIN(TestUndoer)
#include "tst_TUndoer.moc"
