/*
 * Tests the rename command and the file name rules it uses. Rename drives a command to its end:
 * Run opens the first input box, and the loop feeds Answer from fTyped until the command stops
 * asking. TTypist only notes each box, and the scripted message service gets a fresh install for
 * each test. The tests check the pre-filled text and the error boxes, what lands on disk, the
 * history lines and undo.
 */
#include "common/TFileNameRules.h"
#include "fileops/TRenameCommand.h"
#include "fileops/TUndoer.h"
#include "support/TOpsFixture.h"
#include "support/TScriptedMessageService.h"

#include <QtTest>

class TestRenameCommand : public QObject
{
    Q_OBJECT

private:
    // Set in init to a fresh scripted service, so box texts and scripted answers never carry over
    // between tests.
    TScriptedMessageService *fBoxes = nullptr;
    QStringList fTyped;  // answers of the input box, first in first out; none left = Cancel
    QStringList fAsked;  // caption | prompt | pre-filled text of each input box

    // Notes each input box in fAsked; Rename() answers it from fTyped.
    struct TTypist final : TRenameCommand::TAsker
    {
        QStringList &Asked;
        explicit TTypist(QStringList &AskedBoxes) : Asked(AskedBoxes) {}
        // Only records the box; the answer reaches the command later through Answer in Rename.
        void AskName(const QString &Caption, const QString &Prompt, const QString &Current) override
        {
            Asked.append(Caption + '|' + Prompt + '|' + Current);
        }
    };
    // Declared after fAsked, so the reference binds to a list that is already constructed.
    TTypist fTypist{fAsked};

    // Runs the command to its end, typing fTyped into each input box it opens.
    std::optional<QString> Rename(TOpsFixture &Fixture, const QString &Path, bool IsDir)
    {
        TRenameCommand Command(Fixture.Ops, fTypist);
        Command.Run(Path, IsDir);
        while (Command.Asking())
            Command.Answer(fTyped.isEmpty() ? std::nullopt : std::optional<QString>(fTyped.takeFirst()));
        // nullopt whenever no rename happened, whether refused, cancelled or unchanged.
        return Command.NewPath();
    }

private slots:
    void init()
    {
        fBoxes = &TScriptedMessageService::InstallNew();
        fTyped.clear();
        fAsked.clear();
    }

    void acceptableNames_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<bool>("Acceptable");
        QTest::newRow("plain") << "notes.txt" << true;
        QTest::newRow("spaces kept") << " a b " << true;
        QTest::newRow("255 bytes") << QString(255, 'a') << true;
        QTest::newRow("256 bytes") << QString(256, 'a') << false;
        // 128 characters but 256 bytes in UTF-8, so the limit counts bytes, not characters.
        QTest::newRow("multibyte over 255") << QString(128, QChar(0xe9)) << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("climbing") << "../x" << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("newline") << "a\nb" << false;
    }
    void acceptableNames()
    {
        QFETCH(QString, Name);
        QFETCH(bool, Acceptable);
        QCOMPARE(TFileNameRules::IsAcceptableName(Name), Acceptable);
    }

    void renameIsRecordedAndUndone()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"dir/old.txt=1"});
        // The trailing space is kept, both in the new name and in the history line.
        fTyped = QStringList({"new.txt "});
        const auto NewPath = Rename(Fixture, Fixture.Abs("dir/old.txt"), false);
        QCOMPARE(NewPath, std::optional<QString>(Fixture.Abs("dir/new.txt ")));
        QCOMPARE(fAsked, QStringList({"Tidymoor - Change File Name|New Filename|old.txt"}));
        QCOMPARE(Fixture.Snapshot(), QStringList({"dir/", "dir/new.txt =1"}));
        QCOMPARE(Fixture.TakeLines(), QStringList({"RENAME+ @/dir/old.txt to @/dir/new.txt "}));

        TUndoer Undoer(Fixture.Ops);
        QVERIFY(!RunUndo(Fixture.Ops, Undoer.LastTransaction()).Errors);
        QCOMPARE(Fixture.Snapshot(), QStringList({"dir/", "dir/old.txt=1"}));
        QCOMPARE(Fixture.TakeLines(), QStringList({"RENAME+ (undo) @/dir/new.txt  to @/dir/old.txt"}));
        // After the undo no transaction remains, so LastTransaction gives -1.
        QCOMPARE(Undoer.LastTransaction(), -1);
    }

    void caseOnlyRenameOfAFolder()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"Music/a=1"});
        // Differs from "Music" only in case; the rename still goes through and the folder's
        // contents follow.
        fTyped = QStringList({"music"});
        QVERIFY(Rename(Fixture, Fixture.Abs("Music"), true));
        QCOMPARE(fAsked.first(), "Tidymoor - Change Folder Name|New Folder Name|Music");
        QCOMPARE(Fixture.Snapshot(), QStringList({"music/", "music/a=1"}));
    }

    void takenNameIsRefusedAndNothingIsLost()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a=1", "b=2", "link->@/nowhere"});
        fTyped = QStringList({"b"});
        QVERIFY(!Rename(Fixture, Fixture.Abs("a"), false));
        // A dangling link counts as taken even though it points to nothing.
        fTyped = QStringList({"link"}); // a dangling link is something too
        QVERIFY(!Rename(Fixture, Fixture.Abs("a"), false));
        QCOMPARE(fBoxes->Texts(), QStringList({TRenameCommand::NameTaken, TRenameCommand::NameTaken}));
        QCOMPARE(Fixture.Snapshot(), QStringList({"a=1", "b=2", "link->@/nowhere"}));
        // Nothing was recorded for either refused rename.
        QCOMPARE(Fixture.Ops.Count(), 0);
    }

    void invalidNamesAskAgainAndUnchangedNamesEndSilently()
    {
        TOpsFixture Fixture;
        Fixture.Lay({"a=1"});
        // Two invalid names each bring an InvalidName box and a new input box; "c" then succeeds,
        // making three input boxes in all.
        fTyped = QStringList({"x:y", "..", "c"});
        QVERIFY(Rename(Fixture, Fixture.Abs("a"), false));
        QCOMPARE(fBoxes->Texts(), QStringList({TRenameCommand::InvalidName, TRenameCommand::InvalidName}));
        QCOMPARE(fAsked.size(), 3);
        QVERIFY(fAsked.last().endsWith("|a")); // asked again with the current name

        fBoxes->Clear();
        // With the InvalidName box answered Cancel, the bad name ends the command with no rename
        // and no further box.
        fBoxes->Answer(TMessageService::Cancel);
        fTyped = QStringList({"bad/name"});
        QVERIFY(!Rename(Fixture, Fixture.Abs("c"), false));
        fTyped = QStringList({"  c "});
        // "  c " on an item named c counts as unchanged: no box, no rename.
        QVERIFY(!Rename(Fixture, Fixture.Abs("c"), false));
        QCOMPARE(fBoxes->Texts(), QStringList({TRenameCommand::InvalidName}));
        QCOMPARE(Fixture.Snapshot(), QStringList({"c=1"}));
    }

    void vanishedItemIsReported()
    {
        TOpsFixture Fixture;
        // Renaming a missing item shows the Vanished box and never opens an input box.
        QVERIFY(!Rename(Fixture, Fixture.Abs("gone"), false));
        QCOMPARE(fBoxes->Texts(), QStringList({TRenameCommand::Vanished}));
        QVERIFY(fAsked.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRenameCommand)
#include "tst_TRenameCommand.moc"
