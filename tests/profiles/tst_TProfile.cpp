/*
 * Tests for TProfile: adding and changing folder records, change-state transitions, contract
 * errors, extension slots and sorting. Fixture builds a TProfileStore, puts JPG, PNG and GIF into
 * its catalog, creates one profile named "Photos" holding JPG, adds folders given as "key|path"
 * strings, and moves the profile into a requested change state the same way tst_TExtensionStore's
 * EntryInState does. FoldersOf reads the folders back in that same "key|path" form, so each
 * expectation is written as a plain string list. Rows of ProfileAction lambdas let one test body
 * run many events or failing calls.
 */
#include "profiles/ErrorOf.h"
#include "profiles/TProfileStore.h"

#include <QtTest>

#include <functional>

using ProfileAction = std::function<void(TProfile &)>;
Q_DECLARE_METATYPE(ProfileAction)
Q_DECLARE_METATYPE(TChangeType)

namespace {
// Collects GetFolderByIdx for each index in order; the tests compare the result with "key|path"
// strings.
QStringList FoldersOf(const TProfile &Profile)
{
    QStringList Folders;
    for (int I = 0; I < Profile.FolderCount(); ++I)
        Folders << Profile.GetFolderByIdx(I);
    return Folders;
}

// A store with a small catalog and one profile in the given state.
struct Fixture {
    // Owns the catalog and the profile; the profile is reached through the pointer below and is
    // not deleted by the fixture.
    TProfileStore Store{5};
    TProfile *Profile = nullptr;

    // Each folder string gives its key as the first character and its path from the third
    // character on, skipping the '|' separator.
    explicit Fixture(TChangeType State = ctUnchanged, const QStringList &Folders = {})
    {
        for (const char *Ext : {"JPG", "PNG", "GIF"})
            Store.ExtensionStore()->Add(QString::fromLatin1(Ext));
        Profile = Store.GetProfile(Store.AddProfile(QStringLiteral("Photos"), QLatin1Char('P'), -1));
        Profile->AddExtension(QStringLiteral("JPG"));
        for (const QString &Folder : Folders)
            Profile->AddFolder(Folder.at(0), Folder.mid(2));
        // As with catalog entries, every state except ctNew clears the flag first; a rename then
        // gives ctUpdate and Delete gives ctDelete.
        if (State != ctNew)
            Profile->SetChanged(false);
        if (State == ctUpdate)
            Profile->SetName(QStringLiteral("Pictures"));
        if (State == ctDelete)
            Profile->Delete();
    }
};
} // namespace

class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    // AddFolder rules: a key and path that are both known and belong to the same record return
    // that record without change; a known path takes the new key but keeps its stored path; a
    // known key takes the new path; two new values are appended; a key and a path from two
    // different records are refused.
    void addFolder_data()
    {
        QTest::addColumn<QStringList>("Before");
        QTest::addColumn<QString>("Key");
        QTest::addColumn<QString>("Path");
        QTest::addColumn<int>("Index");
        QTest::addColumn<QStringList>("After");
        QTest::addColumn<QString>("Error");

        const QStringList One = {QStringLiteral("a|/data/x")};
        const QStringList Two = {QStringLiteral("a|/data/x"), QStringLiteral("b|/e/y")};
        QTest::newRow("same key and path") << One << "a" << "/data/x" << 0 << One << "";
        QTest::newRow("same folder, trailing slash") << One << "a" << "/data/x/" << 0 << One << "";
        // "/data/./x/" names the same folder as "/data/x", so record 0 is re-keyed to 'b' and
        // still shows its stored path "/data/x".
        QTest::newRow("path known: re-keyed, stored path kept")
            << One << "b" << "/data/./x/" << 0 << QStringList{"b|/data/x"} << "";
        QTest::newRow("key known: new path") << One << "a" << "/e/y" << 0 << QStringList{"a|/e/y"} << "";
        QTest::newRow("both new: appended") << One << "c" << "/e/y" << 1 << QStringList{"a|/data/x", "c|/e/y"} << "";
        // Keys are case-sensitive characters, so 'A' is a new key next to 'a'.
        QTest::newRow("keys a and A differ") << One << "A" << "/e/y" << 1 << QStringList{"a|/data/x", "A|/e/y"} << "";
        QTest::newRow("paths compare case-sensitively")
            << One << "b" << "/DATA/X" << 1 << QStringList{"a|/data/x", "b|/DATA/X"} << "";
        QTest::newRow("key and path of different folders") << Two << "a" << "/e/y" << -1 << Two
            << "(TProfile.AddFolder) Both the key and path are already in use, and they don't belong to the same record.";
        const QString Invalid = QStringLiteral("(TProfile.AddFolder) Invalid parameters passed");
        // Invalid keys include a blank, NUL and characters such as '='; paths must not be blank or
        // contain a line break.
        QTest::newRow("space key") << One << " " << "/e/y" << -1 << One << Invalid;
        QTest::newRow("NUL key") << One << QString(QChar(0)) << "/e/y" << -1 << One << Invalid;
        QTest::newRow("key outside the alphabet") << One << "=" << "/e/y" << -1 << One << Invalid;
        QTest::newRow("blank path") << One << "c" << "  " << -1 << One << Invalid;
        // This path puts a line break before a bracketed, header-like text and must be refused as
        // a whole.
        QTest::newRow("line break in path") << One << "c" << "/e\n[Profile-0001]" << -1 << One << Invalid;
    }

    void addFolder()
    {
        QFETCH(QStringList, Before);
        QFETCH(QString, Key);
        QFETCH(QString, Path);
        QFETCH(int, Index);
        QFETCH(QStringList, After);
        QFETCH(QString, Error);
        Fixture F(ctUnchanged, Before);
        int Result = -1;
        // AddFolder takes a single character, so only the first character of Key is passed; Result
        // stays -1 when the call throws.
        QCOMPARE(ErrorOf([&] { Result = F.Profile->AddFolder(Key.at(0), Path); }), Error);
        QCOMPARE(Result, Index);
        QCOMPARE(FoldersOf(*F.Profile), After);
        // The profile counts as changed exactly when the folder list differs, so returning an
        // existing record leaves it unchanged.
        QCOMPARE(F.Profile->Changed(), After != Before);
    }

    void changeFolderKeepsKeysAndPathsUnique()
    {
        Fixture F(ctUnchanged, {QStringLiteral("a|/data/x"), QStringLiteral("b|/e/y")});
        TProfile &P = *F.Profile;
        // Moving folder 0 to key 'b' would duplicate folder 1's key, so it is refused.
        QCOMPARE(ErrorOf([&] { P.ChangeFolder(0, QLatin1Char('b'), QStringLiteral("/z")); }),
                 QStringLiteral("(TProfile.ChangeFolder) The key is already in use by another folder"));
        // "/e/y/" matches folder 1's "/e/y" despite the trailing slash, so it is refused as well.
        QCOMPARE(ErrorOf([&] { P.ChangeFolder(0, QLatin1Char('c'), QStringLiteral("/e/y/")); }),
                 QStringLiteral("(TProfile.ChangeFolder) The path is already in use by another folder"));
        // ChangeFolderKey reports the clash with the same ChangeFolder message.
        QCOMPARE(ErrorOf([&] { P.ChangeFolderKey(QLatin1Char('a'), QLatin1Char('b')); }),
                 QStringLiteral("(TProfile.ChangeFolder) The key is already in use by another folder"));
        // None of the three refused calls marks the profile as changed.
        QVERIFY(!P.Changed());
        P.ChangeFolder(0, QLatin1Char('a'), QStringLiteral("/data/x/2020"));
        QCOMPARE(FoldersOf(P), QStringList({"a|/data/x/2020", "b|/e/y"}));
        // The old path is matched with a trailing slash, and the return value is the index of the
        // changed record, 1.
        QCOMPARE(P.ChangeFolderPath(QStringLiteral("/e/y/"), QStringLiteral("/f")), 1);
        QCOMPARE(FoldersOf(P), QStringList({"a|/data/x/2020", "b|/f"}));
        QCOMPARE(P.ChangeType(), ctUpdate);
    }

    // Every row must throw with exactly this message and leave the name, the folders, the
    // extension slots and the change flag as they were.
    void folderContractViolations_data()
    {
        QTest::addColumn<ProfileAction>("Call");
        QTest::addColumn<QString>("Message");
        const auto Row = [](const char *Name, ProfileAction Call, const char *Message) {
            QTest::newRow(Name) << Call << QString::fromUtf8(Message);
        };
        Row("ChangeFolder index", [](TProfile &P) { P.ChangeFolder(1, QLatin1Char('c'), QStringLiteral("/c")); },
            "(TProfile.ChangeFolder) Invalid folder ID passed");
        Row("ChangeFolder key", [](TProfile &P) { P.ChangeFolder(0, QLatin1Char(' '), QStringLiteral("/c")); },
            "(TProfile.ChangeFolder) Invalid folder key passed");
        Row("ChangeFolder path", [](TProfile &P) { P.ChangeFolder(0, QLatin1Char('c'), QStringLiteral(" ")); },
            "(TProfile.ChangeFolder) Invalid folder path passed");
        Row("ChangeFolderKey no key", [](TProfile &P) { P.ChangeFolderKey(QLatin1Char('a'), QChar()); },
            "(TProfile.ChangeFolderKey) Invalid parameters passed");
        Row("ChangeFolderKey unknown", [](TProfile &P) { P.ChangeFolderKey(QLatin1Char('z'), QLatin1Char('y')); },
            "(TProfile.ChangeFolderKey) Can't find directory record with the passed key");
        Row("ChangeFolderPath blank", [](TProfile &P) { P.ChangeFolderPath(QStringLiteral("/data/x"), QString()); },
            "(TProfile.ChangeFolderPath) Invalid parameters passed");
        Row("ChangeFolderPath unknown", [](TProfile &P) { P.ChangeFolderPath(QStringLiteral("/q"), QStringLiteral("/r")); },
            "(TProfile.ChangeFolderPath) Can't find directory record with the passed path");
        Row("Name blank", [](TProfile &P) { P.SetName(QStringLiteral(" \t")); },
            "(TProfile.SetName) You must pass a valid name");
        Row("Changed := True", [](TProfile &P) { P.SetChanged(true); },
            "(TProfile.SetChanged) You cannot directly change the Changed value to True");
        // U+00E9 lies outside the characters allowed as hotkeys.
        Row("hotkey outside the alphabet", [](TProfile &P) { P.SetAssignedKey(QChar(0x00e9)); },
            "(TProfile.SetAssignedKey) Invalid hotkey passed");
        // The catalog holds "JPG", and the lookup is case-sensitive, so "jpg" is unknown.
        Row("AddExtension unknown", [](TProfile &P) { P.AddExtension(QStringLiteral("jpg")); },
            "(TProfile.AddExtension) Can't find passed extension in extension store.");
        Row("AddExtension nil", [](TProfile &P) { P.AddExtension(static_cast<TExtension *>(nullptr)); },
            "(TProfile.AddExtension (TExtension)) nil passed");
        Row("RemoveExtension blank", [](TProfile &P) { P.RemoveExtension(QStringLiteral(" ")); },
            "(TProfile.RemoveExtension) Blank extension passed");
    }

    void folderContractViolations()
    {
        QFETCH(ProfileAction, Call);
        QFETCH(QString, Message);
        Fixture F(ctUnchanged, {QStringLiteral("a|/data/x")});
        QCOMPARE(ErrorOf([&] { Call(*F.Profile); }), Message);
        QVERIFY(!F.Profile->Changed());
        QCOMPARE(FoldersOf(*F.Profile), QStringList{"a|/data/x"});
        QCOMPARE(F.Profile->Name(), QStringLiteral("Photos"));
        // A fresh profile has ten extension slots, and a failed call must not grow them.
        QCOMPARE(F.Profile->RawExtCount(), 10);
    }

    void creationChecksItsArguments()
    {
        TProfileStore Store(0);
        // A null store and numbers 10000 and -1 are refused, and so is '|' as a hotkey.
        QCOMPARE(ErrorOf([&] { TProfile(0, QStringLiteral("x"), nullptr, QLatin1Char('a')); }),
                 QStringLiteral("(TProfile.Create) No profile store passed."));
        QCOMPARE(ErrorOf([&] { TProfile(10000, QStringLiteral("x"), &Store, QLatin1Char('a')); }),
                 QStringLiteral("(TProfile.Create) Invalid profile number passed."));
        QCOMPARE(ErrorOf([&] { TProfile(-1, QStringLiteral("x"), &Store, QLatin1Char('a')); }),
                 QStringLiteral("(TProfile.Create) Invalid profile number passed."));
        QCOMPARE(ErrorOf([&] { TProfile(1, QStringLiteral("x"), &Store, QLatin1Char('|')); }),
                 QStringLiteral("(TProfile.Create) Invalid hotkey passed."));
        // The constructor accepts 9999, a blank hotkey and a name with surrounding blanks, and
        // keeps the name untrimmed; the profile starts as ctNew.
        const TProfile Fresh(9999, QStringLiteral(" x "), &Store, QLatin1Char(' '));
        QCOMPARE(Fresh.ChangeType(), ctNew);
        QCOMPARE(Fresh.Name(), QStringLiteral(" x "));
        QCOMPARE(Fresh.ProfNumFormatted(), QStringLiteral("9999"));
        // ProfNumFormatted pads to four digits: 7 gives "0007", while 9999 already fills four. An
        // empty name and a null hotkey are accepted too.
        QCOMPARE(TProfile(7, QString(), &Store, QChar()).ProfNumFormatted(), QStringLiteral("0007"));
    }

    // Events that find nothing to do (adding a held extension or folder, removing a missing one,
    // sorting) keep the state; renaming a deleted profile revives it as ctUpdate, while removing
    // an extension from it keeps ctDelete.
    void changeStates_data()
    {
        QTest::addColumn<TChangeType>("From");
        QTest::addColumn<ProfileAction>("Event");
        QTest::addColumn<TChangeType>("To");
        const ProfileAction Rename = [](TProfile &P) { P.SetName(QStringLiteral("Other")); };
        const ProfileAction Rekey = [](TProfile &P) { P.SetAssignedKey(QLatin1Char('q')); };
        const ProfileAction AddExt = [](TProfile &P) { P.AddExtension(QStringLiteral("PNG")); };
        const ProfileAction AddHeldExt = [](TProfile &P) { P.AddExtension(QStringLiteral("JPG")); };
        const ProfileAction RemoveExt = [](TProfile &P) { P.RemoveExtension(QStringLiteral("JPG")); };
        const ProfileAction RemoveMissingExt = [](TProfile &P) { P.RemoveExtension(QStringLiteral("GIF")); };
        const ProfileAction AddDir = [](TProfile &P) { P.AddFolder(QLatin1Char('b'), QStringLiteral("/b")); };
        const ProfileAction AddHeldDir = [](TProfile &P) { P.AddFolder(QLatin1Char('a'), QStringLiteral("/a")); };
        const ProfileAction RemoveDir = [](TProfile &P) { P.RemoveFolder(QLatin1Char('a')); };
        const ProfileAction RemoveMissingDir = [](TProfile &P) { P.RemoveFolder(QLatin1Char('z')); };
        const ProfileAction ClearDirs = [](TProfile &P) { P.ClearFolders(); };
        const ProfileAction Remove = [](TProfile &P) { P.Delete(); };
        const ProfileAction Unchanged = [](TProfile &P) { P.SetChanged(false); };
        const ProfileAction Sorted = [](TProfile &P) { P.Sort(false); };

        const struct { const char *Name; TChangeType From; ProfileAction Event; TChangeType To; } Rows[] = {
            {"unchanged, renamed", ctUnchanged, Rename, ctUpdate},
            {"new, renamed", ctNew, Rename, ctNew},
            {"unchanged, hotkey", ctUnchanged, Rekey, ctUpdate},
            {"unchanged, extension added", ctUnchanged, AddExt, ctUpdate},
            {"unchanged, held extension added", ctUnchanged, AddHeldExt, ctUnchanged},
            {"unchanged, extension removed", ctUnchanged, RemoveExt, ctUpdate},
            {"unchanged, missing extension removed", ctUnchanged, RemoveMissingExt, ctUnchanged},
            {"delete, extension removed", ctDelete, RemoveExt, ctDelete},
            {"delete, renamed", ctDelete, Rename, ctUpdate},
            {"unchanged, folder added", ctUnchanged, AddDir, ctUpdate},
            {"unchanged, held folder added", ctUnchanged, AddHeldDir, ctUnchanged},
            {"new, folder added", ctNew, AddDir, ctNew},
            {"unchanged, folder removed", ctUnchanged, RemoveDir, ctUpdate},
            {"unchanged, missing folder removed", ctUnchanged, RemoveMissingDir, ctUnchanged},
            {"unchanged, folders cleared", ctUnchanged, ClearDirs, ctUpdate},
            {"unchanged, deleted", ctUnchanged, Remove, ctDelete},
            {"new, deleted", ctNew, Remove, ctDelete},
            {"update, Changed := False", ctUpdate, Unchanged, ctUnchanged},
            {"unchanged, sorted", ctUnchanged, Sorted, ctUnchanged},
        };
        for (const auto &Row : Rows)
            QTest::newRow(Row.Name) << Row.From << Row.Event << Row.To;
    }

    void changeStates()
    {
        QFETCH(TChangeType, From);
        QFETCH(ProfileAction, Event);
        QFETCH(TChangeType, To);
        // Every row starts with folder "a|/a" and with JPG held, so the "held" and "removed"
        // events have something to find.
        Fixture F(From, {QStringLiteral("a|/a")});
        QCOMPARE(F.Profile->ChangeType(), From);
        Event(*F.Profile);
        QCOMPARE(F.Profile->ChangeType(), To);
    }

    void extensionSlots()
    {
        Fixture F;
        TProfile &P = *F.Profile;
        TExtensionStore &Catalog = *F.Store.ExtensionStore();
        QCOMPARE(P.RawExtCount(), 10);
        // Worked example: JPG sits in slot 0 and E0 to E8 fill slots 1 to 9, so the ten slots are
        // full without growing.
        for (int I = 0; I < 9; ++I)
            P.AddExtension(Catalog.GetExtension(Catalog.Add(QStringLiteral("E%1").arg(I))));
        QCOMPARE(P.RawExtCount(), 10);
        // A full array grows by one for an object, by five for a text.
        QCOMPARE(P.AddExtension(Catalog.GetExtension(Catalog.GetExtension(QStringLiteral("PNG")))), 10);
        QCOMPARE(P.RawExtCount(), 11);
        // Adding by text when full grows the array by five: GIF gets slot 11 and the raw count
        // becomes 16.
        QCOMPARE(P.AddExtension(QStringLiteral("GIF")), 11);
        QCOMPARE(P.RawExtCount(), 16);
        // An emptied slot is taken first; a held extension keeps its slot.
        QCOMPARE(P.RemoveExtension(QStringLiteral("E3")), 4);
        QCOMPARE(P.RemoveExtension(QStringLiteral("E3")), -1);
        // The first empty slot, 4, is reused before any free slot at the end; re-adding a held GIF
        // returns its slot 11.
        QCOMPARE(P.AddExtension(QStringLiteral("E3")), 4);
        QCOMPARE(P.AddExtension(QStringLiteral("GIF")), 11);
        // Text lookup is case-sensitive, and an index outside 0..15 returns null here instead of
        // throwing.
        QCOMPARE(P.GetExtension(QStringLiteral("gif")), -1);
        QCOMPARE(P.GetExtension(16), nullptr);
        QCOMPARE(P.GetExtension(-1), nullptr);
    }

    void sortOrdersExtensionsAndFolders_data()
    {
        QTest::addColumn<bool>("ConsiderFinalDir");
        QTest::addColumn<QStringList>("Folders");
        QTest::addColumn<QStringList>("Sorted");
        // Comparing whole paths ordinally puts upper-case letters before lower case, so "/alpha"
        // comes last.
        QTest::newRow("whole paths, upper case first")
            << false << QStringList{"a|/alpha", "b|/Beta", "c|/Zeta/Alpha"}
            << QStringList{"b|/Beta", "c|/Zeta/Alpha", "a|/alpha"};
        // With ConsiderFinalDir the last folder name decides first, so "/Zeta/Alpha" comes before
        // "/Beta", unlike a whole-path order.
        QTest::newRow("deepest folder name first")
            << true << QStringList{"b|/Beta", "c|/Zeta/Alpha", "d|/data/"}
            << QStringList{"d|/data/", "c|/Zeta/Alpha", "b|/Beta"};
        // All three share the same last name apart from case; the expected order matches the order
        // of the whole paths.
        QTest::newRow("same deepest name: whole paths")
            << true << QStringList{"a|/y/photos", "b|/x/Photos", "c|/x/photos"}
            << QStringList{"b|/x/Photos", "c|/x/photos", "a|/y/photos"};
    }

    void sortOrdersExtensionsAndFolders()
    {
        QFETCH(bool, ConsiderFinalDir);
        QFETCH(QStringList, Folders);
        QFETCH(QStringList, Sorted);
        Fixture F(ctUnchanged, Folders);
        // After these calls the profile holds PNG and GIF, and JPG's slot 0 is empty.
        F.Profile->AddExtension(QStringLiteral("PNG"));
        F.Profile->AddExtension(QStringLiteral("GIF"));
        F.Profile->RemoveExtension(QStringLiteral("JPG"));
        F.Profile->Sort(ConsiderFinalDir);
        QCOMPARE(FoldersOf(*F.Profile), Sorted);
        // Sort also orders the extensions, GIF before PNG, and moves the emptied slot after them,
        // so slot 2 is null.
        QCOMPARE(F.Profile->GetExtension(0)->Extension(), QStringLiteral("GIF"));
        QCOMPARE(F.Profile->GetExtension(1)->Extension(), QStringLiteral("PNG"));
        QCOMPARE(F.Profile->GetExtension(2), nullptr);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_TProfile.moc"
