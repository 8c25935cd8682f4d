// Gathering the checked files, the picker agent's list and callbacks, matching
// files to profiles, and the free-space and clash bookkeeping of a transport.
#include "common/TContractError.h"
#include "common/TFileName.h"
#include "picking/GatherCheckedFiles.h"
#include "picking/TPickerAgent.h"
#include "picking/TProfileMatch.h"
#include "fileops/TTransportPlan.h"
#include "profiles/TProfileStore.h"
#include "support/TScratchFileSystem.h"
#include "support/TTestTree.h"

#include <QTemporaryDir>
#include <QtTest>

using TOutcome = TProfileMatch::TOutcome;
// Registers the outcome enum with Qt's meta-type system so that addColumn and QFETCH can carry it
// in the data-driven rows below.
Q_DECLARE_METATYPE(TOutcome)

namespace {

// Adds each extension both to the store's shared extension list and to the new profile. Returns
// the profile by reference so a caller can chain on it, as the deleted Music profile does with
// Delete().
TProfile &Add(TProfileStore &Store, const QString &Name, char Key, const QStringList &Extensions)
{
    TProfile &Profile = *Store.GetProfile(Store.AddProfile(Name, QLatin1Char(Key), -1));
    for (const QString &Ext : Extensions) {
        Store.ExtensionStore()->Add(Ext);
        Profile.AddExtension(Ext);
    }
    return Profile;
}

// Keeps the paths in the order given and pairs each one with its extension key; "/docs/README"
// gets "(NOEXT)", as checked in the gathering test.
QList<TPickedFile> Picked(const QStringList &Paths)
{
    QList<TPickedFile> Files;
    for (const QString &Path : Paths)
        Files.append({Path, TFileName::ExtensionKey(Path)});
    return Files;
}

// Keeps the list order, so a comparison also checks the order in which the match offers the
// profiles.
QStringList Names(const QList<TProfile *> &Profiles)
{
    QStringList Result;
    for (const TProfile *Profile : Profiles)
        Result << Profile->Name();
    return Result;
}

} // namespace

class TestProfileMatch : public QObject
{
    Q_OBJECT

private slots:
    // The store every row meets has Photos (JPG, PNG), art (PNG), a deleted Music (MP3) and an
    // unnamed profile (DOC). For example, a.jpg plus c.png: PNG is held by both Photos and art, so
    // two profiles are offered and the user must pick. The offered order is "art" then "Photos",
    // which is case-folded order; plain code order would put "P" (0x50) before "a" (0x61).
    void outcomeFollowsWhichProfilesTakeWhichFiles_data()
    {
        QTest::addColumn<QStringList>("Files");
        QTest::addColumn<TOutcome>("Outcome");
        QTest::addColumn<QStringList>("Offered");
        QTest::addColumn<QStringList>("Unmatched");
        // b.JPG matches the JPG profile as a.jpg does, so one profile takes every file and is
        // picked without asking.
        QTest::newRow("one profile takes all") << QStringList{"/s/a.jpg", "/s/b.JPG"} << TOutcome::PickAtOnce
                                               << QStringList{"Photos"} << QStringList{};
        QTest::newRow("two profiles") << QStringList{"/s/a.jpg", "/s/c.png"} << TOutcome::ShowPicker
                                      << QStringList{"art", "Photos"} << QStringList{};
        // Photos takes a.jpg and r.txt is left over, so the user must confirm before going on.
        QTest::newRow("some unmatched") << QStringList{"/s/a.jpg", "/s/r.txt"} << TOutcome::Confirm
                                        << QStringList{"Photos"} << QStringList{"/s/r.txt"};
        QTest::newRow("none") << QStringList{"/s/r.txt", "/s/README"} << TOutcome::NoMatch << QStringList{}
                              << QStringList{"/s/r.txt", "/s/README"};
        // Deleted and unnamed profiles are never offered; an empty extension matches nothing.
        QTest::newRow("only a deleted one") << QStringList{"/s/m.mp3"} << TOutcome::NoMatch << QStringList{}
                                            << QStringList{"/s/m.mp3"};
        QTest::newRow("only an unnamed one") << QStringList{"/s/d.doc"} << TOutcome::NoMatch << QStringList{}
                                             << QStringList{"/s/d.doc"};
        QTest::newRow("final dot") << QStringList{"/s/notes."} << TOutcome::NoMatch << QStringList{}
                                   << QStringList{"/s/notes."};
    }

    void outcomeFollowsWhichProfilesTakeWhichFiles()
    {
        QFETCH(QStringList, Files);
        QFETCH(TOutcome, Outcome);
        QFETCH(QStringList, Offered);
        QFETCH(QStringList, Unmatched);
        TProfileStore Store(4);
        Add(Store, QStringLiteral("Photos"), 'p', {"JPG", "PNG"});
        Add(Store, QStringLiteral("art"), 'a', {"PNG"});
        Add(Store, QStringLiteral("Music"), 'm', {"MP3"}).Delete();
        Add(Store, QString(), 'd', {"DOC"}); // a new profile the editor has not named yet
        // The match is computed at construction from the picked files and the store; the three
        // accessors below only read its result.
        const TProfileMatch Match(Picked(Files), Store);
        QCOMPARE(Match.Outcome(), Outcome);
        QCOMPARE(Names(Match.ProfilesByName()), Offered);
        QStringList Left;
        for (const TPickedFile &File : Match.Unmatched())
            Left << File.Path;
        // Unmatched files come back in the order in which they were picked.
        QCOMPARE(Left, Unmatched);
    }

    // One file is named by its base name and its extension in parentheses. Only the last dot
    // splits: "beach.day.jpg" gives "beach.day (JPG)". The pseudo-extension keeps its own
    // parentheses, giving "((NOEXT))". Three files are named by their count.
    void textsNameTheFilesWithoutThePseudoExtension()
    {
        const QList<TPickedFile> Readme = Picked({"/docs/README"});
        QCOMPARE(TProfileMatch::Heading(TPickerAgentMoveOrCopySet::mcMove, Readme),
                 QStringLiteral("Moving README ((NOEXT))"));
        QCOMPARE(TProfileMatch::Heading(TPickerAgentMoveOrCopySet::mcCopy, Picked({"/p/beach.day.jpg"})),
                 QStringLiteral("Copying beach.day (JPG)"));
        QCOMPARE(TProfileMatch::Heading(TPickerAgentMoveOrCopySet::mcMove, Picked({"/a.x", "/b.x", "/c.x"})),
                 QStringLiteral("Moving 3 files..."));
        QVERIFY(TProfileMatch::ConfirmationText(Readme).endsWith(
            QStringLiteral("Here are the unmatched files:\n\n/docs/README")));
    }

    // Each row is {path, checked, selected}, with a fourth field set on the folder row. The last
    // argument says whether folders count as files.
    void gatheringTakesCheckedFilesOrTheOneSelectedRow()
    {
        QTemporaryDir Dir;
        const QString Folder = Dir.path() + QStringLiteral("/Sub");
        QVERIFY(QDir().mkpath(Folder));
        // IsRealFolder holds for an existing folder and fails for an empty path and for a path
        // that does not exist.
        QVERIFY(IsRealFolder(Folder));
        QVERIFY(!IsRealFolder(QString()));
        QVERIFY(!IsRealFolder(Dir.path() + QStringLiteral("/missing")));
        const QString A = Dir.path() + QStringLiteral("/a.jpg");
        const QString B = Dir.path() + QStringLiteral("/README");

        // Nothing checked, one selected: that row is checked and taken, without a notice.
        TGathered Found = GatherCheckedFiles({{A, false, true}, {B, false, false}}, false);
        // RowToCheck gives the index of the lone selected row, so that the caller can mark it
        // checked.
        QCOMPARE(Found.RowToCheck, 0);
        QCOMPARE(Found.Files.size(), 1);
        QVERIFY(!Found.SelectedNotChecked);
        // Two selected, none checked: nothing.
        Found = GatherCheckedFiles({{A, false, true}, {B, false, true}}, false);
        QVERIFY(Found.Files.isEmpty());
        QCOMPARE(Found.RowToCheck, -1);
        // One checked and two others selected: the notice, and only the checked file.
        Found = GatherCheckedFiles({{A, true, false}, {B, false, true}, {Folder, false, true, true}}, false);
        QVERIFY(Found.SelectedNotChecked);
        QCOMPARE(Found.Files.size(), 1);
        QCOMPARE(Found.Files.first().Path, A);
        // A checked folder is left out with its notice, unless folders count.
        Found = GatherCheckedFiles({{B, true, false}, {Folder, true, false, true}}, false);
        QVERIFY(Found.FoldersLeftOut);
        QCOMPARE(Found.Files.size(), 1);
        QCOMPARE(Found.Files.first().Path, B);
        QCOMPARE(Found.Files.first().Ext, QStringLiteral("(NOEXT)"));
        // With folders counted, the folder row is taken as a second file and no notice is raised.
        Found = GatherCheckedFiles({{B, true, false}, {Folder, true, false, true}}, true);
        QVERIFY(!Found.FoldersLeftOut);
        QCOMPARE(Found.Files.size(), 2);
    }

    // Case-folded order, the exact path breaking ties, whether the paths are plain
    // ASCII or not; each list also in reverse, so that it arrives out of order.
    void agentOrdersPathsAsTheListShowsThem_data()
    {
        QTest::addColumn<QStringList>("Ordered");
        // Lower-case folding gives '_' (0x5F) < 'a' (0x61) < 'b' (0x62), so "_x" comes first;
        // folding to upper case would have put 'B' (0x42) before '_'.
        QTest::newRow("folded before compared") << QStringList{"/s/_x", "/s/a", "/s/B"};
        QTest::newRow("shorter first") << QStringList{"/s/A", "/s/ab", "/t/"};
        // All three fold to "ab", so the exact codes decide: 'A' (0x41) before 'a' (0x61), then
        // 'B' (0x42) before 'b' (0x62).
        QTest::newRow("case ties") << QStringList{"/s/Ab", "/s/aB", "/s/ab"};
        // Ü folds to ü (U+00FC), which sorts after 'z'; the exact tie between them puts U+00DC
        // first.
        QTest::newRow("not ASCII") << QStringList{"/s/a", "/s/Z", "/s/\u00dc", "/s/\u00fc"};
    }

    void agentOrdersPathsAsTheListShowsThem()
    {
        QFETCH(QStringList, Ordered);
        for (const bool Reversed : {false, true}) {
            // The repeated first path must be dropped, so the result equals Ordered whichever way
            // the list arrives.
            QStringList Given = Ordered + QStringList{Ordered.first()}; // a duplicate goes
            if (Reversed)
                std::reverse(Given.begin(), Given.end());
            TPickerAgent Agent;
            Agent.SetPickedFiles(Picked(Given));
            QCOMPARE(Agent.PickedPaths(), Ordered);
        }
    }

    void agentKeepsExactPathsSortedAndRoutesClicks()
    {
        TPickerAgent Agent;
        // The repeated "/s/b.jpg" is kept once, but "/s/A.jpg" and "/s/a.jpg" both stay, because
        // duplicates are judged by the exact path.
        Agent.SetPickedFiles(Picked({"/s/b.jpg", "/s/A.jpg", "/s/a.jpg", "/s/b.jpg"}));
        QCOMPARE(Agent.PickedPaths(), (QStringList{"/s/A.jpg", "/s/a.jpg", "/s/b.jpg"}));
        // Removal also matches the exact path, so "/s/A.jpg" survives.
        Agent.RemovePickedFile(QStringLiteral("/s/a.jpg"));
        QCOMPARE(Agent.PickedPaths(), (QStringList{"/s/A.jpg", "/s/b.jpg"}));

        Agent.SetMovingOrCopying(TPickerAgentMoveOrCopySet::mcMove);
        Agent.Reset();
        QCOMPARE(Agent.MovingOrCopying(), TPickerAgentMoveOrCopySet::mcNeither);

        QString Error;
        // A click before the extensions and the stage are set breaks the agent's contract and
        // throws, with the method name in the message.
        try {
            Agent.Click(3, QStringLiteral("/dest"));
        } catch (const TContractError &Failure) {
            Error = Failure.Message();
        }
        QCOMPARE(Error, QStringLiteral("(TPickerAgent.Click) Incorrect set-up"));
        // Flattens a click into "kind:text:number:extensions" so that a whole click is checked
        // with one comparison.
        const auto Describe = [&Agent](int RowTag, const QString &Text) {
            const TPickerClick Click = Agent.Click(RowTag, Text);
            return QString::number(Click.Kind) + QLatin1Char(':') + Click.Text + QLatin1Char(':')
                + QString::number(Click.Number) + QLatin1Char(':') + Click.ExtList.join(QLatin1Char(','));
        };
        Agent.SetPickExtensions({QStringLiteral("JPG"), QStringLiteral("TXT")});
        Agent.SetStage(TPickerStage::Profile);
        // In the profile stage, the row tag comes back as the number and no extensions are
        // attached.
        QCOMPARE(Describe(3, QStringLiteral("Photos")), QStringLiteral("0:Photos:3:"));
        Agent.SetStage(TPickerStage::Folder);
        QCOMPARE(Describe(3, QStringLiteral("/dest")), QStringLiteral("1:/dest:3:"));
        // Even in the folder stage, tag -1 is the new-profile row: kind 2, no text, and the pick
        // extensions for the editor.
        QCOMPARE(Describe(-1, QStringLiteral("CREATE A NEW PROFILE")), QStringLiteral("2::-1:JPG,TXT"));
    }

    void planSeesPlannedTargetsAndCountsTheirRoom()
    {
        // A scratch file system of 1 MiB (1048576 bytes); the test is skipped where none can be
        // mounted.
        TScratchFileSystem Small(1 << 20);
        if (!Small.IsMounted())
            QSKIP(TScratchFileSystem::SkipReason());
        QTemporaryDir Home;
        const QString Source = Home.path() + QStringLiteral("/big.bin");
        TTestTree::Write(Source, QByteArray(400 * 1024, 'x'));
        const QString Dest = Small.Path() + QLatin1Char('/');

        const TTransportPlan::TSource Big = TTransportPlan::Inspect(Source);
        QVERIFY(Big.IsFile);
        QCOMPARE(Big.Size, 400 * 1024);
        // A folder and a missing path both inspect as not a file.
        QVERIFY(!TTransportPlan::Inspect(Home.path()).IsFile);
        QVERIFY(!TTransportPlan::Inspect(Home.path() + QStringLiteral("/gone")).IsFile);

        TTransportPlan Copy(Dest, false);
        QVERIFY(Copy.HasRoomFor(Big));
        Copy.Plan(Big, Dest + QStringLiteral("one.bin"));
        // A planned target counts as taken although no file has been written there yet.
        QVERIFY(Copy.Taken(Dest + QStringLiteral("one.bin")));
        QVERIFY(!Copy.Taken(Dest + QStringLiteral("two.bin")));
        // The second copy does not fit beside the planned first one.
        Copy.Plan(Big, Dest + QStringLiteral("two.bin"));
        // Planned are 2 × 400 KiB = 800 KiB, and another 400 KiB makes 1200 KiB, more than the
        // 1024 KiB the file system holds.
        QVERIFY(!Copy.HasRoomFor(Big));
        // Nothing planned was written, so after Refresh the same 400 KiB fits again.
        Copy.Refresh();
        QVERIFY(Copy.HasRoomFor(Big));
        TTransportPlan::TSource Huge = Big;
        // 2 << 20 is 2 MiB, more than the whole file system holds.
        Huge.Size = 2 << 20;
        QVERIFY(!Copy.HasRoomFor(Huge));

        // A move within one file system needs no room; into another it does.
        const QString Inside = Small.Path() + QStringLiteral("/in.bin");
        TTestTree::Write(Inside, "x");
        TTransportPlan::TSource HugeInside = TTransportPlan::Inspect(Inside);
        HugeInside.Size = 2 << 20;
        // The source lies on the scratch file system itself, so a move into it fits despite its 2
        // MiB, even into a Sub folder that does not exist yet.
        QVERIFY(TTransportPlan(Small.Path() + QStringLiteral("/Sub/"), true).HasRoomFor(HugeInside));
        QVERIFY(!TTransportPlan(Dest, true).HasRoomFor(Huge));
    }

    // Looking into the folder opened once reads each entry as a look at its whole
    // path does, also after entries came and went, and in the next folder.
    void inspectingInAnOpenFolderAgreesWithALookEach()
    {
        QTemporaryDir Home;
        // Entries hold files with their contents after '=', a folder ending in '/', and links
        // after '->', one of them pointing at nothing.
        TTestTree::Lay(Home.path(), {"src/f=123", "src/d/", "src/ld->@/src/d", "src/lf->@/src/f",
                                     "src/dl->@/nowhere", "src/gone=x", "other/g=12"});
        const QString Folder = Home.path() + QStringLiteral("/src/");
        TTransportPlan Plan(Home.path() + QStringLiteral("/to/"), true);
        // Compares all four fields that a look at one path yields.
        const auto Agrees = [&Plan](const QString &In, const QString &Name) {
            const TTransportPlan::TSource Alone = TTransportPlan::Inspect(In + Name);
            const TTransportPlan::TSource Source = Plan.InspectIn(In, Name);
            return Source.IsFile == Alone.IsFile && Source.Size == Alone.Size && Source.Device == Alone.Device
                   && Source.Stamp == Alone.Stamp;
        };
        QVERIFY(Agrees(Folder, QStringLiteral("f")));
        QCOMPARE(TTransportPlan::Inspect(Folder + QStringLiteral("f")).Size, 3);
        // The folder was first read on the line above; removing one entry and adding another
        // afterwards shows that InspectIn does not answer from a stale listing.
        QVERIFY(QFile::remove(Folder + QStringLiteral("gone")));
        TTestTree::Write(Folder + QStringLiteral("late"), "x");
        for (const QString Name : {"d", "ld", "lf", "dl", "gone", "late", "missing"})
            QVERIFY2(Agrees(Folder, Name), qPrintable(Name));
        QVERIFY(!Plan.InspectIn(Folder, QStringLiteral("gone")).IsFile);
        QVERIFY(Agrees(Home.path() + QStringLiteral("/other/"), QStringLiteral("g")));
        // A folder that does not exist must agree with the single look too.
        QVERIFY(Agrees(Home.path() + QStringLiteral("/nowhere/"), QStringLiteral("g")));
    }
};

QTEST_GUILESS_MAIN(TestProfileMatch)
#include "tst_TProfileMatch.moc"
