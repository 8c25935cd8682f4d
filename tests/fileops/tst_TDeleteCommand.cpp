/*
 * Tests the delete command, which walks a list of entries against an ops fixture and reports what
 * remains, what vanished and whether errors occurred. It asks its questions through a scripted
 * message service that answers from a queue, in order. Recycling goes through the recycler set on
 * the ops: a fake that refuses every item, or the real trash under a temporary home. Confirmed is
 * the check made before the walk, for an empty selection or for folders.
 */
#include "fileops/TDeleteCommand.h"
#include "fileops/TTrashRecycler.h"
#include "support/TOpsFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestDeleteView.h"
#include "support/TTempHome.h"

#include <QtTest>

#include <cerrno>

using TEntry = TDeleteCommand::TEntry;

namespace {

// A volume no trash can take: deleting there is possible only for good.
class TNoTrash final : public TRecycler
{
public:
    // Recycle fails with EROFS and LastRecycleImpossible reports true, so the command offers
    // permanent deletion instead. Restore fails because nothing was ever kept.
    TFileOpResult Recycle(const QString &, TTrashRecord &) override { return TFileOpResult::FromErrno(EROFS); }
    TFileOpResult Restore(const QString &, const TTrashRecord &) override { return TFileOpResult::FromErrno(ENOENT); }
    bool LastRecycleImpossible() const override { return true; }
};

} // namespace

class TestDeleteCommand : public QObject
{
    Q_OBJECT

private:
    TScriptedMessageService *fBoxes = nullptr;
    TTestDeleteView fView;

    // Builds entries from names relative to the fixture, with the same IsDir for each one.
    static QList<TEntry> Entries(TOpsFixture &Fixture, const QStringList &Names, bool IsDir = false)
    {
        QList<TEntry> List;
        for (const QString &Name : Names)
            List.append({Fixture.Abs(Name), IsDir});
        return List;
    }

private slots:
    void init()
    {
        fBoxes = &TScriptedMessageService::InstallNew();
        fView = TTestDeleteView();
    }

    void permanentDeletionAsksPerItemFromTheLastOne()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a=1", "b=2", "c=3"});
        TDeleteCommand Command(Fixture.Ops, Fixture.Ops.GetNextSeq(), true, true, fView, *fBoxes);
        QStringList Shown;
        int Refreshes = 0;
        fView.OnShowItem = [&](const QString &Path) { Shown.append(QFileInfo(Path).fileName()); };
        fView.OnSmartRefresh = [&] { ++Refreshes; };
        // Answers are used in asking order: c gets No first, then b and a each get Yes.
        fBoxes->Answer(TMessageService::No);
        fBoxes->Answer(TMessageService::Yes);
        fBoxes->Answer(TMessageService::Yes);

        // The entries come in as b, a, c, a and are handled as c, b, a, each path once and in
        // descending order.
        const auto Outcome = Command.Run(Entries(Fixture, {"b", "a", "c", "a"}));

        QCOMPARE(Shown, QStringList({"c", "b", "a"}));
        QCOMPARE(fBoxes->Texts().first(),
                 "Delete " + Fixture.Abs("c") + "? This is PERMANENT - there is no way to undo this!");
        QCOMPARE(Fixture.Snapshot(), QStringList({"c=3"}));
        QCOMPARE(Outcome.Remaining, QStringList({Fixture.Abs("c")}));
        // Two refreshes, the same number as the items actually deleted.
        QCOMPARE(Refreshes, 2);
        QVERIFY(!Outcome.Errors);
    }

    void cancelStopsAndYesToAllAsksNoMore()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a=1", "b=2", "c=3", "d=4"});
        TDeleteCommand Command(Fixture.Ops, Fixture.Ops.GetNextSeq(), true, true, fView, *fBoxes);
        fBoxes->Answer(TMessageService::Yes);
        fBoxes->Answer(TMessageService::Cancel);
        // Descending order again: d gets Yes and goes, then c gets Cancel, which stops the walk
        // and leaves c, b and a as Remaining.
        auto Outcome = Command.Run(Entries(Fixture, {"a", "b", "c", "d"}));
        QCOMPARE(Fixture.Snapshot(), QStringList({"a=1", "b=2", "c=3"}));
        QCOMPARE(Outcome.Remaining, QStringList({Fixture.Abs("a"), Fixture.Abs("b"), Fixture.Abs("c")}));

        fBoxes->Clear();
        // One YesToAll answers the first question and every later one.
        fBoxes->Answer(TMessageService::YesToAll);
        Outcome = TDeleteCommand(Fixture.Ops, Fixture.Ops.GetNextSeq(), true, true, fView, *fBoxes)
                      .Run(Entries(Fixture, {"a", "b", "c"}));
        QCOMPARE(fBoxes->Texts().size(), 1);
        QVERIFY(Outcome.YesToAll);
        QVERIFY(Fixture.Snapshot().isEmpty());
    }

    void linksAreDeletedAsLinks()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"real/inner=keep", "real/sub/deep=keep", "link->@/real", "dangling->@/gone"});
        // The list shows the link to a folder as a folder; it must still go as a link.
        QVERIFY(TDeleteCommand::Confirmed(Entries(Fixture, {"link", "dangling"}, true)));
        auto Outcome = TDeleteCommand(Fixture.Ops, Fixture.Ops.GetNextSeq(), true, false, fView, *fBoxes)
                           .Run(Entries(Fixture, {"link", "dangling"}, true));
        QVERIFY(!Outcome.Errors);
        QVERIFY(Outcome.Remaining.isEmpty());
        QVERIFY(!fBoxes->Texts().contains(TDeleteCommand::FolderWarning));
        // The target folder and its contents survive; only the two links are gone, the dangling
        // one included.
        QCOMPARE(Fixture.Snapshot(), QStringList({"real/", "real/inner=keep", "real/sub/", "real/sub/deep=keep"}));
    }

    void folderWarningDecidesWhetherTheWalkStarts()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"dir/f=1", "g=2"});
        QList<TEntry> List = Entries(Fixture, {"dir"}, true) + Entries(Fixture, {"g"});
        fBoxes->Answer(TMessageService::Cancel);
        // Cancel on the folder warning makes Confirmed false before anything is touched. Ok makes
        // it true, and the warning is shown again.
        QVERIFY(!TDeleteCommand::Confirmed(List));
        QCOMPARE(fBoxes->Texts(), QStringList({TDeleteCommand::FolderWarning}));
        QCOMPARE(Fixture.Snapshot(), QStringList({"dir/", "dir/f=1", "g=2"}));
        fBoxes->Clear();
        fBoxes->Answer(TMessageService::Ok);
        QVERIFY(TDeleteCommand::Confirmed(List));
        QCOMPARE(fBoxes->Texts(), QStringList({TDeleteCommand::FolderWarning}));
    }

    void nothingSelectedAndVanishedItems()
    {
        TOpsFixture Fixture;
        QVERIFY(!TDeleteCommand::Confirmed({}));
        QCOMPARE(fBoxes->Texts(), QStringList({TDeleteCommand::NothingSelected}));
        // An empty list is not walked at all.
        auto Outcome = TDeleteCommand(Fixture.Ops, 0, false, true, fView, *fBoxes).Run({});
        QVERIFY(!Outcome.Walked);

        Fixture.Lay({"here=1"});
        // "gone" never existed, so the walk reports it as RemovedElsewhere and leaves it out of
        // Remaining.
        Outcome =
            TDeleteCommand(Fixture.Ops, 1, false, true, fView, *fBoxes).Run(Entries(Fixture, {"here", "gone"}));
        QVERIFY(Outcome.RemovedElsewhere);
        QVERIFY(Outcome.Remaining.isEmpty());
        QVERIFY(Fixture.Snapshot().isEmpty());
    }

    void trashThatCannotTakeTheItemOffersPermanentDeletion()
    {
        TOpsFixture Fixture;
        TNoTrash NoTrash;
        Fixture.Ops.SetRecycler(&NoTrash);
        Fixture.Lay({"a=1", "b=2"});
        fBoxes->Answer(TMessageService::Yes); // b goes for good
        fBoxes->Answer(TMessageService::No);  // a stays
        // Each item hits the refusing trash, so each gets a question that begins "The trash cannot
        // take"; b is asked first.
        const auto Outcome = TDeleteCommand(Fixture.Ops, Fixture.Ops.GetNextSeq(), false, true, fView, *fBoxes)
                                 .Run(Entries(Fixture, {"a", "b"}));
        QCOMPARE(fBoxes->Texts().size(), 2);
        QVERIFY(fBoxes->Texts().first().startsWith("The trash cannot take " + Fixture.Abs("b")));
        QCOMPARE(Fixture.Snapshot(), QStringList({"a=1"}));
        QCOMPARE(Outcome.Remaining, QStringList({Fixture.Abs("a")}));
        QVERIFY(!Outcome.Errors);
    }

    void recycledItemsComeBackFromTheRealTrashByteForByte()
    {
        // Declared first, so it is destroyed last and outlives the fixture and the recycler.
        TTempHome Home;
        TOpsFixture Fixture;
        TTrashRecycler Recycler{TTrash(TMountTable())};
        Fixture.Ops.SetRecycler(&Recycler);
        Fixture.Lay({"a=one", "b=two", "c=three"});
        // The same path trashed twice: each record restores its own item.
        TDeleteCommand(Fixture.Ops, Fixture.Ops.GetNextSeq(), false, true, fView, *fBoxes)
            .Run(Entries(Fixture, {"a"}));
        Fixture.Lay({"a=newer"});
        const auto Outcome = TDeleteCommand(Fixture.Ops, Fixture.Ops.GetNextSeq(), false, true, fView, *fBoxes)
                                 .Run(Entries(Fixture, {"a", "b", "c"}));
        QVERIFY(Outcome.Remaining.isEmpty());
        QVERIFY(Fixture.Snapshot().isEmpty());
        QVERIFY(fBoxes->Texts().isEmpty());
        // Op 0 is the first "a"; ops 1 to 3 are a, b and c from the second run.
        QCOMPARE(Fixture.Ops.Count(), 4);
        QVERIFY(Fixture.Ops.Item(1).TrashName().startsWith(TTrash::HomeTrashPath() + "/files/"));

        for (int I = 1; I < 4; ++I)
            QVERIFY(Fixture.Ops.ExecuteOp(I, true));
        QCOMPARE(Fixture.Snapshot(), QStringList({"a=newer", "b=two", "c=three"}));
        QCOMPARE(TTrash(TMountTable()).Items().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDeleteCommand)
#include "tst_TDeleteCommand.moc"
