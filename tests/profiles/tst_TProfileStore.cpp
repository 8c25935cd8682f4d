/*
 * Tests TProfileStore on its own: a set of profile slots that grows on demand and hands out
 * profile numbers. The tests also cover lookups by index, name, number and pointer, deletion that
 * drops unsaved extensions, extension wiping, sorting and the store's changed flag. Contract
 * breaks raise errors, which ErrorOf turns into their message text. The tests check that a failing
 * call leaves the store untouched. Each test builds its own store.
 */
#include "profiles/ErrorOf.h"
#include "profiles/TProfileStore.h"

#include <QtTest>

#include <functional>

using StoreAction = std::function<void(TProfileStore &)>;
// Registers the callable type so each row of contractViolations_data can carry a store action.
Q_DECLARE_METATYPE(StoreAction)

namespace {
// AddProfile returns a slot index; the profile at that slot is dereferenced unchecked.
TProfile &Add(TProfileStore &Store, const QString &Name, char Key, int Number = -1)
{
    return *Store.GetProfile(Store.AddProfile(Name, QLatin1Char(Key), Number));
}
} // namespace

class TestProfileStore : public QObject
{
    Q_OBJECT

private slots:
    // Index is the slot AddProfile returns, and NewNumber is the number of the profile in that
    // slot.
    void addProfile_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<int>("Number");
        QTest::addColumn<int>("Index");
        QTest::addColumn<int>("NewNumber");
        // The store holds "Photos" as number 4 in slot 0 and "Music" as number 0 in slot 1.
        QTest::newRow("used number, whatever the name") << "Video" << 0 << 1 << 0;
        // The name is trimmed and compared ignoring case, so it matches Photos, which keeps number
        // 4.
        QTest::newRow("name with blanks and other case") << "  pHOTOS " << -1 << 0 << 4;
        QTest::newRow("name match beats a free number") << "music" << 7 << 1 << 0;
        QTest::newRow("new name, free number") << "Video" << 7 << 2 << 7;
        // Numbers 0 and 4 are taken, so -1 gets the lowest free number, 1.
        QTest::newRow("new name, lowest free number") << "Video" << -1 << 2 << 1;
        // A blank name matches nothing, so a new profile is added with the lowest free number.
        QTest::newRow("blank names never match") << "" << -1 << 2 << 1;
    }

    void addProfile()
    {
        QFETCH(QString, Name);
        QFETCH(int, Number);
        QFETCH(int, Index);
        QFETCH(int, NewNumber);
        // Two slots, both filled by the adds below, so any new profile must grow the array.
        TProfileStore Store(2);
        Add(Store, QStringLiteral("Photos"), 'P', 4);
        Add(Store, QStringLiteral("Music"), 'm', 0);
        const int Count = Store.Count();
        // When an existing profile comes back, the key 'v' is ignored: the count stays and the old
        // key remains.
        QCOMPARE(Store.AddProfile(Name, QLatin1Char('v'), Number), Index);
        QCOMPARE(Store.GetProfile(Index)->ProfNum(), NewNumber);
        if (Index < 2) {
            QCOMPARE(Store.Count(), Count);
            QCOMPARE(Store.GetProfile(Index)->AssignedKey(), Index == 0 ? QLatin1Char('P') : QLatin1Char('m'));
        } else {
            // The full array grew by three; the name is kept as given.
            QCOMPARE(Store.RawCount(), 5);
            QCOMPARE(Store.GetProfile(Index)->Name(), Name);
            QCOMPARE(Store.GetProfile(Index)->ChangeType(), ctNew);
        }
    }

    void lookupsByNameAreExact()
    {
        TProfileStore Store(3);
        TProfile &Photos = Add(Store, QStringLiteral("Photos"), 'P');
        // Unlike AddProfile, lookup by name neither trims nor ignores case.
        QCOMPARE(Store.GetProfile(QStringLiteral("Photos")), &Photos);
        QCOMPARE(Store.GetProfile(QStringLiteral("photos")), nullptr);
        QCOMPARE(Store.GetProfile(QStringLiteral(" Photos")), nullptr);
        QCOMPARE(Store.GetProfileByNum(0), &Photos);
        QCOMPARE(Store.GetProfileByNum(1), nullptr);
        QCOMPARE(Store.GetProfileIdxByProfile(&Photos), 0);
        // A profile built with this store as its owner but never added is not found.
        const TProfile Stranger(5, QStringLiteral("x"), &Store, QLatin1Char('x'));
        QCOMPARE(Store.GetProfileIdxByProfile(&Stranger), -1);
    }

    void availableNumbersSkipUsedDeletedAndReservedOnes()
    {
        TProfileStore Store(0);
        for (int Number : {0, 1, 3})
            Add(Store, QStringLiteral("P%1").arg(Number), ' ', Number);
        // Numbers 0, 1 and 3 are used, so the lowest free number is 2.
        QCOMPARE(Store.GetAvailableProfNum(), 2);
        // A deleted profile still holds its number, so the next free one is 4; a reserved number
        // is skipped the same way.
        Add(Store, QStringLiteral("P2"), ' ', 2).Delete();
        QCOMPARE(Store.GetAvailableProfNum(), 4);
        Store.ReserveProfNum(4);
        QCOMPARE(Store.GetAvailableProfNum(), 5);
        // Reserving 5 through 9999 leaves no number, so both the lookup and an AddProfile that
        // needs a number fail with the same message.
        for (int Number = 5; Number <= 9999; ++Number)
            Store.ReserveProfNum(Number);
        QCOMPARE(ErrorOf([&] { Store.GetAvailableProfNum(); }),
                 QStringLiteral("(GetAvailableProfNum) Ran out of available profile numbers."));
        QCOMPARE(ErrorOf([&] { Store.AddProfile(QStringLiteral("More"), QLatin1Char('x'), -1); }),
                 QStringLiteral("(GetAvailableProfNum) Ran out of available profile numbers."));
        // The failed add leaves four profiles, the deleted P2 among them.
        QCOMPARE(Store.Count(), 4);
    }

    void deletingAProfileTakesItsUnsavedExtensionsAlong()
    {
        TProfileStore Store(2);
        TExtensionStore &Catalog = *Store.ExtensionStore();
        Catalog.Add(QStringLiteral("SAVED"));
        // Clearing the catalog's flag makes SAVED count as stored. FRESH and OTHER are added
        // afterwards and stay unsaved.
        Catalog.SetChanged(false);
        Catalog.Add(QStringLiteral("FRESH"));
        Catalog.Add(QStringLiteral("OTHER"));
        TProfile &Doomed = Add(Store, QStringLiteral("Doomed"), 'd');
        TProfile &Kept = Add(Store, QStringLiteral("Kept"), 'k');
        for (TProfile *P : {&Doomed, &Kept}) {
            P->AddExtension(QStringLiteral("SAVED"));
            P->AddExtension(QStringLiteral("FRESH"));
        }
        Kept.AddExtension(QStringLiteral("OTHER"));
        // Clearing Kept's flag lets the ctUpdate check below show that the deletion itself changed
        // Kept.
        Kept.SetChanged(false);

        // Deleting Doomed wipes its unsaved FRESH from Kept too and marks that catalog entry for
        // deletion. SAVED, and OTHER, which Doomed never held, survive.
        Store.DeleteProfile(Store.GetProfileIdxByProfile(&Doomed));
        QCOMPARE(Doomed.ChangeType(), ctDelete);
        QCOMPARE(Kept.GetExtension(QStringLiteral("FRESH")), -1);
        QCOMPARE(Catalog.GetExtension(Catalog.GetExtension(QStringLiteral("FRESH")))->ChangeType(), ctDelete);
        QVERIFY(Kept.GetExtension(QStringLiteral("SAVED")) >= 0);
        QVERIFY(Kept.GetExtension(QStringLiteral("OTHER")) >= 0);
        QCOMPARE(Catalog.GetExtension(Catalog.GetExtension(QStringLiteral("SAVED")))->ChangeType(), ctUnchanged);
        QCOMPARE(Kept.ChangeType(), ctUpdate);
        // Still in its slot, counted and blocking its number until a save frees it.
        QCOMPARE(Store.Count(), 2);
        QCOMPARE(Store.GetProfileByNum(0), &Doomed);
    }

    void wipingKeepsBuiltInEntries()
    {
        TProfileStore Store(1);
        TExtensionStore &Catalog = *Store.ExtensionStore();
        // SetOriginal marks JPG as an entry the wipe keeps in the catalog, though profiles still
        // lose it.
        Catalog.GetExtension(Catalog.Add(QStringLiteral("JPG")))->SetOriginal(true);
        TProfile &P = Add(Store, QStringLiteral("Photos"), 'P');
        P.AddExtension(QStringLiteral("JPG"));
        Store.WipeExtension(QStringLiteral("JPG"));
        QCOMPARE(P.GetExtension(QStringLiteral("JPG")), -1);
        QCOMPARE(Catalog.GetExtension(Catalog.GetExtension(QStringLiteral("JPG")))->ChangeType(), ctUnchanged);
        Store.WipeExtension(QStringLiteral("NONE")); // in no profile and not in the catalog: nothing to do

        TExtension Stray(QStringLiteral("STRAY"), etText, QString(), false);
        P.AddExtension(&Stray);
        // The profile loses STRAY before the store fails to find it in the catalog, so the error
        // arrives with the removal already done.
        QCOMPARE(ErrorOf([&] { Store.WipeExtension(QStringLiteral("STRAY")); }),
                 QStringLiteral("(TProfileStore.WipeExtension) Found an extension in a profile, but not a matching one in the extension store"));
        QCOMPARE(P.GetExtension(QStringLiteral("STRAY")), -1);
    }

    void sortOrdersProfilesByNameAndTheCatalog()
    {
        TProfileStore Store(5);
        for (const char *Name : {"music", "Photos", "Mosaic"})
            Add(Store, QString::fromLatin1(Name), ' ', -1);
        Store.ExtensionStore()->Add(QStringLiteral("ZIP"));
        Store.ExtensionStore()->Add(QStringLiteral("AVI"));
        // Names sort case-sensitively, upper case first ("Mosaic", "Photos", then "music"), and
        // empty slots go last. The catalog is sorted too, putting AVI before ZIP.
        Store.Sort();
        QStringList Names;
        for (int I = 0; I < Store.RawCount(); ++I)
            Names << (Store.GetProfile(I) ? Store.GetProfile(I)->Name() : QStringLiteral("-"));
        QCOMPARE(Names, QStringList({"Mosaic", "Photos", "music", "-", "-"}));
        QCOMPARE(Store.ExtensionStore()->GetExtension(0)->Extension(), QStringLiteral("AVI"));
    }

    void changedCountsProfilesOnly()
    {
        TProfileStore Store(1);
        Store.ExtensionStore()->Add(QStringLiteral("NEW"));
        // Adding to the catalog does not mark the store changed; adding a profile does.
        QVERIFY(!Store.Changed());
        TProfile &P = Add(Store, QStringLiteral("P"), 'p');
        QVERIFY(Store.Changed());
        P.SetChanged(false);
        QVERIFY(!Store.Changed());
    }

    void contractViolations_data()
    {
        QTest::addColumn<StoreAction>("Call");
        QTest::addColumn<QString>("Message");
        const auto Row = [](const char *Name, StoreAction Call, const char *Message) {
            QTest::newRow(Name) << Call << QString::fromUtf8(Message);
        };
        // Sizes 201 and -1 are refused, while other tests build stores with 0 to 5 slots.
        Row("too many slots", [](TProfileStore &) { TProfileStore(201); },
            "Invalid number for InitialSize passed to TProfileStore.Create");
        Row("negative slots", [](TProfileStore &) { TProfileStore(-1); },
            "Invalid number for InitialSize passed to TProfileStore.Create");
        // RawCount() is one past the last slot.
        Row("DeleteProfile index", [](TProfileStore &S) { S.DeleteProfile(S.RawCount()); },
            "(TProfileStore.DeleteProfile) Invalid index passed");
        Row("GetProfile index", [](TProfileStore &S) { S.GetProfile(-1); },
            "(TProfileStore.GetProfile (index)) Invalid index passed");
        Row("GetProfile blank name", [](TProfileStore &S) { S.GetProfile(QStringLiteral(" ")); },
            "(TProfileStore.GetProfile (name)) Invalid profile name passed");
        Row("GetProfileIdxByProfile nil", [](TProfileStore &S) { S.GetProfileIdxByProfile(nullptr); },
            "(TProfileStore.GetProfileIdxByProfile) nil profile passed");
    }

    void contractViolations()
    {
        QFETCH(StoreAction, Call);
        QFETCH(QString, Message);
        TProfileStore Store(3);
        Add(Store, QStringLiteral("P"), 'p').SetChanged(false);
        // Each call must raise the error. Afterwards the one profile is still there and the store
        // is still unchanged.
        QCOMPARE(ErrorOf([&] { Call(Store); }), Message);
        QCOMPARE(Store.Count(), 1);
        QVERIFY(!Store.Changed());
    }

    void deletingAnEmptySlotDoesNothing()
    {
        TProfileStore Store(3);
        // An empty slot is skipped without an error and the count stays at zero.
        Store.DeleteProfile(2);
        QCOMPARE(Store.GetProfile(2), nullptr);
        QCOMPARE(Store.Count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProfileStore)
#include "tst_TProfileStore.moc"
