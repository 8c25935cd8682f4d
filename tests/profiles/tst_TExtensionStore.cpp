/*
 * Unit tests for the extension catalog and its entries, run through Qt Test data tables. Each test
 * builds a TProfileStore and works on the catalog from ExtensionStore(), or builds its own
 * TExtensionStore with that owner. EntryInState puts a fresh entry into a chosen change state, and
 * ErrorOf catches the text of a thrown contract error for exact comparison. Together the tests pin
 * down change-state transitions, error messages with their lack of side effects, slot growth,
 * exact-match lookups, sorting, and the TExtensionText rule that decides which texts may become
 * catalog keys and INI keys.
 */
#include "platform/TIniStorage.h"
#include "profiles/ErrorOf.h"
#include "profiles/TExtensionStore.h"
#include "common/TExtensionText.h"
#include "profiles/TProfileStore.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Action = std::function<void(TExtensionStore &, TExtension &)>;
// Registering the function type lets QTest::addColumn and QFETCH carry a lambda in each row, so
// one test body can run a different event per row.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(TChangeType)

namespace {
// Brings a fresh entry of the catalog into the given state the way the program does.
TExtension &EntryInState(TExtensionStore &Store, TChangeType State)
{
    // Add returns a slot index and GetExtension(int) turns it into a pointer; the dereference
    // relies on "XCF" being accepted, and SetDescription then gives the new entry a first value.
    TExtension &Entry = *Store.GetExtension(Store.Add(QStringLiteral("XCF")));
    Entry.SetDescription(QStringLiteral("XCF File"));
    // Every state except ctNew starts by clearing the change flag, so ctUpdate is one type change
    // away from unchanged and ctDelete is one Delete away from it; changeStates checks that this
    // recipe really lands on the requested state.
    if (State != ctNew)
        Entry.SetChanged(false);
    if (State == ctUpdate)
        Entry.SetExtType(etImage);
    if (State == ctDelete)
        Entry.Delete();
    return Entry;
}

} // namespace

class TestExtensionStore : public QObject
{
    Q_OBJECT

private slots:
    // Transition table: a setter given the current value causes no change, a new entry stays ctNew
    // whatever is edited, editing a deleted entry revives it as ctUpdate, and clearing Changed or
    // marking it original resets the entry to ctUnchanged.
    void changeStates_data()
    {
        QTest::addColumn<TChangeType>("From");
        QTest::addColumn<Action>("Event");
        QTest::addColumn<TChangeType>("To");

        const Action NewDescription = [](TExtensionStore &, TExtension &E) { E.SetDescription(QStringLiteral("other")); };
        const Action SameDescription = [](TExtensionStore &, TExtension &E) { E.SetDescription(E.Description()); };
        const Action NewType = [](TExtensionStore &, TExtension &E) { E.SetExtType(etAudio); };
        const Action SameType = [](TExtensionStore &, TExtension &E) { E.SetExtType(E.ExtType()); };
        const Action Delete = [](TExtensionStore &, TExtension &E) { E.Delete(); };
        const Action Unchanged = [](TExtensionStore &, TExtension &E) { E.SetChanged(false); };
        const Action MadeOriginal = [](TExtensionStore &, TExtension &E) { E.SetOriginal(true); };
        // Acts on the store rather than the entry: adding a text that is already present must
        // reuse the existing entry, and only a deleted entry changes state (to ctUpdate).
        const Action AddedAgain = [](TExtensionStore &S, TExtension &) { S.Add(QStringLiteral("XCF")); };

        const struct { const char *Name; TChangeType From; Action Event; TChangeType To; } Rows[] = {
            {"unchanged, new description", ctUnchanged, NewDescription, ctUpdate},
            {"unchanged, same description", ctUnchanged, SameDescription, ctUnchanged},
            {"unchanged, new type", ctUnchanged, NewType, ctUpdate},
            {"unchanged, same type", ctUnchanged, SameType, ctUnchanged},
            {"update, new description", ctUpdate, NewDescription, ctUpdate},
            {"delete, new description", ctDelete, NewDescription, ctUpdate},
            {"delete, new type", ctDelete, NewType, ctUpdate},
            {"new, new description", ctNew, NewDescription, ctNew},
            {"new, new type", ctNew, NewType, ctNew},
            {"new, deleted", ctNew, Delete, ctDelete},
            {"unchanged, deleted", ctUnchanged, Delete, ctDelete},
            {"update, deleted", ctUpdate, Delete, ctDelete},
            {"new, Changed := False", ctNew, Unchanged, ctUnchanged},
            {"delete, Changed := False", ctDelete, Unchanged, ctUnchanged},
            {"new, made original", ctNew, MadeOriginal, ctUnchanged},
            {"update, made original", ctUpdate, MadeOriginal, ctUnchanged},
            {"new, added again", ctNew, AddedAgain, ctNew},
            {"unchanged, added again", ctUnchanged, AddedAgain, ctUnchanged},
            {"delete, added again (revived)", ctDelete, AddedAgain, ctUpdate},
        };
        for (const auto &Row : Rows)
            QTest::newRow(Row.Name) << Row.From << Row.Event << Row.To;
    }

    void changeStates()
    {
        QFETCH(TChangeType, From);
        QFETCH(Action, Event);
        QFETCH(TChangeType, To);
        // The entry is created in the owner's own catalog, which holds 500 raw slots at this
        // point.
        TProfileStore Owner(0);
        TExtensionStore &Store = *Owner.ExtensionStore();
        TExtension &Entry = EntryInState(Store, From);
        // Checks the starting state first, so a failing row points at the event and not at
        // EntryInState.
        QCOMPARE(Entry.ChangeType(), From);
        Event(Store, Entry);
        QCOMPARE(Entry.ChangeType(), To);
        // The invariant for every row: Changed() is true exactly when the change type is anything
        // other than ctUnchanged.
        QCOMPARE(Entry.Changed(), To != ctUnchanged);
    }

    void builtInEntryStartsUnchangedAndCannotBeDeleted()
    {
        TProfileStore Owner(0);
        TExtensionStore &Store = *Owner.ExtensionStore();
        // JPG is added as an ordinary entry; SetOriginal(true) turns it into a built-in, which
        // also leaves its change state at ctUnchanged.
        TExtension &Entry = *Store.GetExtension(Store.Add(QStringLiteral("JPG")));
        Entry.SetOriginal(true);
        QCOMPARE(Entry.ChangeType(), ctUnchanged);
        // GetExtension has two forms: with text it returns a slot index, with an index it returns
        // a pointer.
        const int Index = Store.GetExtension(QStringLiteral("JPG"));
        // Deletion of an original is refused both through the store by index and through the entry
        // itself, each with its own message.
        QCOMPARE(ErrorOf([&] { Store.Delete(Index); }),
                 QStringLiteral("(TExtensionStore.Delete (index)) You cannot delete an original extension (but changes are allowed)"));
        QCOMPARE(ErrorOf([&] { Entry.Delete(); }),
                 QStringLiteral("(TExtension.Delete) Deleting an original extension is not allowed."));
        // Original can only be switched on; the failed calls above must leave both the state and
        // the flag as they were.
        QCOMPARE(ErrorOf([&] { Entry.SetOriginal(false); }),
                 QStringLiteral("(TExtension.SetOriginal) You cannot change Original to False after the fact"));
        QCOMPARE(Entry.ChangeType(), ctUnchanged);
        QVERIFY(Entry.Original());
    }

    // Each row is one call that must throw with exactly this message; the test body also checks
    // that nothing changed.
    void contractViolations_data()
    {
        QTest::addColumn<Action>("Call");
        QTest::addColumn<QString>("Message");
        const auto Row = [](const char *Name, Action Call, const char *Message) {
            QTest::newRow(Name) << Call << QString::fromUtf8(Message);
        };
        Row("Changed := True", [](TExtensionStore &, TExtension &E) { E.SetChanged(true); },
            "(TExtension.SetChanged) You cannot directly change the Changed value to True");
        Row("store Changed := True", [](TExtensionStore &S, TExtension &) { S.SetChanged(true); },
            "(TExtensionStore.SetChanged) You cannot directly change the Changed value to True");
        Row("GetExtension of blanks", [](TExtensionStore &S, TExtension &) { S.GetExtension(QStringLiteral("  ")); },
            "(TExtensionStore.GetExtension) Invalid extension passed");
        Row("GetExtension of slot -1", [](TExtensionStore &S, TExtension &) { S.GetExtension(-1); },
            "Invalid index passed to TExtensionStore.GetExtension (Index)");
        // GetRawCount() is one past the last valid slot, so it is the first index out of range.
        Row("GetExtension past the slots", [](TExtensionStore &S, TExtension &) { S.GetExtension(S.GetRawCount()); },
            "Invalid index passed to TExtensionStore.GetExtension (Index)");
        Row("Delete past the slots", [](TExtensionStore &S, TExtension &) { S.Delete(S.GetRawCount()); },
            "(TExtensionStore.Delete (index)) Invalid index passed");
        Row("Delete of blanks", [](TExtensionStore &S, TExtension &) { S.Delete(QStringLiteral(" ")); },
            "(TExtensionStore.Delete) Blank extension passed");
        // Lookups are case-sensitive: the entry is "XCF", so "xcf" counts as unknown.
        Row("Delete of an unknown text", [](TExtensionStore &S, TExtension &) { S.Delete(QStringLiteral("xcf")); },
            "(TExtensionStore.Delete) No extension was found with the passed extension.");
    }

    void contractViolations()
    {
        QFETCH(Action, Call);
        QFETCH(QString, Message);
        TProfileStore Owner(0);
        TExtensionStore &Store = *Owner.ExtensionStore();
        TExtension &Entry = EntryInState(Store, ctUnchanged);
        // The raw count taken before the call shows that a failed call does not grow or shrink the
        // slot array.
        const int RawCount = Store.GetRawCount();
        QCOMPARE(ErrorOf([&] { Call(Store, Entry); }), Message);
        QCOMPARE(Entry.ChangeType(), ctUnchanged);
        QCOMPARE(Store.GetRawCount(), RawCount);
    }

    void creationChecksItsArguments()
    {
        TProfileStore Owner(0);
        // InitialSize 2001 and -1 are rejected, 2000 is accepted, and a null owner is rejected
        // before any slots exist.
        QCOMPARE(ErrorOf([&] { TExtensionStore(2001, &Owner); }),
                 QStringLiteral("(TExtensionStore.Create) Bad InitialSize value passed"));
        QCOMPARE(ErrorOf([&] { TExtensionStore(-1, &Owner); }),
                 QStringLiteral("(TExtensionStore.Create) Bad InitialSize value passed"));
        QCOMPARE(ErrorOf([&] { TExtensionStore(10, nullptr); }),
                 QStringLiteral("(TExtensionStore.Create) No TProfileStore object passed"));
        QCOMPARE(TExtensionStore(2000, &Owner).GetRawCount(), 2000);
        // The owner's own catalog is separate from the 2000-slot store built above and keeps its
        // 500 slots.
        QCOMPARE(Owner.ExtensionStore()->GetRawCount(), 500);
    }

    void slotsAreReusedBeforeTheArrayGrowsByFive()
    {
        TProfileStore Owner(0);
        // Worked example with two slots: "AAA" and "BBB" fill slots 0 and 1 without growth.
        TExtensionStore Store(2, &Owner);
        QCOMPARE(Store.Add(QStringLiteral("AAA")), 0);
        QCOMPARE(Store.Add(QStringLiteral("BBB")), 1);
        QCOMPARE(Store.GetRawCount(), 2);

        // The third text finds no free slot, so the array grows from 2 to 7 raw slots and "CCC"
        // takes slot 2.
        QCOMPARE(Store.Add(QStringLiteral("CCC")), 2);
        QCOMPARE(Store.GetRawCount(), 7);
        QCOMPARE(Store.Count(), 3);
        // Slots 3 to 6 are empty, and an empty slot gives a null pointer rather than an error.
        QCOMPARE(Store.GetExtension(3), nullptr);

        // An existing text keeps its slot, type and description.
        Store.GetExtension(1)->SetDescription(QStringLiteral("kept"));
        // Re-adding "BBB" returns its slot 1 and does not reset the description or the type.
        QCOMPARE(Store.Add(QStringLiteral("BBB")), 1);
        QCOMPARE(Store.GetExtension(1)->Description(), QStringLiteral("kept"));
        QCOMPARE(Store.GetExtension(1)->ExtType(), etNotSet);

        // Deleting an empty slot does nothing; a deleted entry still counts.
        Store.Delete(4);
        // Deleting by text marks AAA as deleted but keeps it in its slot, so Count() stays 3 and
        // the store reports a change.
        Store.Delete(QStringLiteral("AAA"));
        QCOMPARE(Store.Count(), 3);
        QVERIFY(Store.Changed());
        // Clearing the store's flag also clears the entries: the deleted AAA in slot 0 goes back
        // to ctUnchanged.
        Store.SetChanged(false);
        QVERIFY(!Store.Changed());
        QCOMPARE(Store.GetExtension(0)->ChangeType(), ctUnchanged);
    }

    void lookupsCompareExactly()
    {
        TProfileStore Owner(0);
        TExtensionStore &Store = *Owner.ExtensionStore();
        Store.GetExtension(Store.Add(QStringLiteral("JPG")))->SetExtType(etImage);
        QCOMPARE(Store.GetExtTypeByExt(QStringLiteral("JPG")), etImage);
        // Matching is exact: a different case, a trailing blank, an empty text or only blanks all
        // give etNotSet.
        QCOMPARE(Store.GetExtTypeByExt(QStringLiteral("jpg")), etNotSet);
        QCOMPARE(Store.GetExtTypeByExt(QStringLiteral("JPG ")), etNotSet);
        QCOMPARE(Store.GetExtTypeByExt(QString()), etNotSet);
        QCOMPARE(Store.GetExtTypeByExt(QStringLiteral("   ")), etNotSet);
        // A leading dot is not stripped, so ".JPG" does not find "JPG".
        QCOMPARE(Store.GetExtension(QStringLiteral(".JPG")), -1);
    }

    void sortPutsEmptySlotsLastAndTextsInOrdinalOrder()
    {
        TProfileStore Owner(0);
        // Eight slots hold six texts, which leaves two empty slots for the sort to move to the
        // end.
        TExtensionStore Store(8, &Owner);
        for (const char *Text : {"avi", "AVI", "3G2", "B", "MP+", "MP3"})
            Store.Add(QString::fromLatin1(Text));
        // The deleted "B" keeps its slot and is sorted like any other text.
        Store.Delete(QStringLiteral("B"));
        Store.Sort();
        QStringList Order;
        for (int I = 0; I < Store.GetRawCount(); ++I)
            Order << (Store.GetExtension(I) ? Store.GetExtension(I)->Extension() : QStringLiteral("-"));
        // Ordinal order is code-point order: digits before upper case before lower case, and '+'
        // before '3', so "MP+" comes before "MP3"; empty slots, shown as "-", come last.
        QCOMPARE(Order, QStringList({"3G2", "AVI", "B", "MP+", "MP3", "avi", "-", "-"}));
    }

    // Rejected texts: '=' anywhere, '[', ';' or '#' as the first character, any blank, line break,
    // tab or NUL, and anything longer than MaxLength.
    void unsafeTextsNeverEnterTheCatalog_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::newRow("equals sign") << QStringLiteral("A=B");
        QTest::newRow("section bracket first") << QStringLiteral("[EXT");
        QTest::newRow("comment first") << QStringLiteral(";EXT");
        QTest::newRow("hash comment first") << QStringLiteral("#ABC");
        QTest::newRow("inner blank") << QStringLiteral("A B");
        QTest::newRow("surrounding blank") << QStringLiteral(" TXT");
        QTest::newRow("line break") << QStringLiteral("TX\nT");
        QTest::newRow("tab") << QStringLiteral("TX\tT");
        QTest::newRow("NUL") << QString(QStringLiteral("TXT") + QChar(0));
        QTest::newRow("too long") << QString(TExtensionText::MaxLength + 1, QLatin1Char('X'));
    }

    void unsafeTextsNeverEnterTheCatalog()
    {
        QFETCH(QString, Text);
        TProfileStore Owner(0);
        TExtensionStore &Store = *Owner.ExtensionStore();
        // Only the start of the message is fixed; the rest of the message is not compared.
        QVERIFY(ErrorOf([&] { Store.Add(Text); }).startsWith(QStringLiteral("(TExtension.Create) Invalid extension passed")));
        QCOMPARE(Store.Count(), 0);
        // A rejected Add neither adds an entry nor grows the 500 slots.
        QCOMPARE(Store.GetRawCount(), 500);
    }

    void safeTextsIncludeTheOddBuiltIns()
    {
        // Characters that are unsafe only at the start, such as '[' and ';', are accepted in the
        // middle, together with parentheses, '+', '-' and '_'.
        for (const char *Text : {"(NOEXT)", "MP+", "VORBIS-CONFIG", "BASH_HISTORY", "A[1]",
                                 "X;Y"})
            QVERIFY2(TExtensionText::IsSafe(QString::fromLatin1(Text)), Text);
        // The length limit is inclusive: exactly MaxLength characters are still safe.
        QVERIFY(TExtensionText::IsSafe(QString(TExtensionText::MaxLength, QLatin1Char('X'))));
    }

    // The catalog and the INI storage share one rule, so whatever the catalog
    // takes can be saved and read back as itself.
    void safeTextsAreKeysTheFileReadsBack()
    {
        QTemporaryDir Dir;
        TIniStorage Ini;
        QVERIFY(Ini.SetFileName(Dir.filePath("db.ini")).Ok());
        // Of these ten texts the first five pass IsSafe; the other five start with '#', ';' or
        // '[', or contain '=' or a blank.
        const QStringList Texts = {"(NOEXT)", "MP+", "A[1]", "X;Y", "X#Y", "#ABC", ";A", "[A", "A=B", " A"};
        QStringList Kept;
        for (const QString &Text : Texts) {
            if (TExtensionText::IsSafe(Text)) {
                // Each key is written with "6" appended, and the same suffixed key is kept for the
                // comparison after reading back.
                QVERIFY(Ini.WriteString("Extensions", Text + "6", "d"));
                Kept << Text + "6";
            }
        }
        // Guards the filter itself: if IsSafe let in more or fewer texts, the round trip below
        // would prove less.
        QCOMPARE(Kept.size(), 5);
        QVERIFY(Ini.Flush().Ok());
        TIniStorage Again;
        QVERIFY(Again.SetFileName(Dir.filePath("db.ini")).Ok());
        // A second TIniStorage reads the flushed file from disk, and its keys must match the
        // written ones in the same order.
        QCOMPARE(Again.Keys("Extensions"), Kept);
    }

    void upperCasingIgnoresTheLocale()
    {
        const QLocale Saved;
        // In the Turkish locale the usual upper case of 'i' is the dotted capital, so ToUpper must
        // give plain ASCII "GIF" no matter which locale is set.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(TExtensionText::ToUpper(QStringLiteral("gif")), QStringLiteral("GIF"));
        QCOMPARE(TExtensionText::ToUpper(QStringLiteral("jpg-i")), QStringLiteral("JPG-I"));
        // Restores the default locale so that later tests in the same process are not affected.
        QLocale::setDefault(Saved);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestExtensionStore)
#include "tst_TExtensionStore.moc"
