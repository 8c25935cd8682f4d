/*
 * Exercises TDBUpdater reading and writing the profile database file through the TDatabaseFixture
 * helpers. Each test calls Start, which writes the given bytes (or no file), builds a new
 * TIniStorage and TDBUpdater, registers the built-in extensions, empties the scripted message
 * service and then loads, so fBoxes->Texts() holds only the load's reports. Tests then edit
 * profiles or catalog entries, call dbSave, and compare the file bytes or reload them. init
 * installs the message service and clears the shared TAppState flag; cleanup clears the flag again
 * and drops the updater before its storage.
 */
#include "common/TAppState.h"
#include "common/TContractError.h"
#include "platform/TIniStorage.h"
#include "profiles/ProfileContents.h"
#include "profiles/TBuiltinExtensions.h"
#include "profiles/TDatabaseFixture.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TKeyAlphabet.h"
#include "profiles/TSampleProfile.h"
#include "support/TScriptedMessageService.h"

#include <QtTest>

namespace {
// Key lines in [Extensions] join an extension and a trailing digit that changes with its type. '='
// inside values is written as {eq}, and profile sections carry NAME, KEY, numbered EXT-nnn lines
// and DIR-<key> paths; this text is loaded, rewritten and rebuilt from scratch, each time against
// these exact bytes.
const QByteArray WorkedExample = "[Extensions]\n"
                                 "XCF6=XCF File\n"
                                 "TXT3=Plain text {eq} notes\n"
                                 "\n"
                                 "[Profile-0000]\n"
                                 "NAME=Photos\n"
                                 "KEY=P\n"
                                 "EXT-000=JPG\n"
                                 "EXT-001=PNG\n"
                                 "EXT-002=XCF\n"
                                 "DIR-a=/data/Pictures/Albums\n"
                                 "DIR-s=/media/scans\n"
                                 "\n"
                                 "[Profile-0001]\n"
                                 "NAME=Music\n"
                                 "KEY=m\n"
                                 "EXT-000=FLAC\n"
                                 "EXT-001=MP3\n"
                                 "DIR-1=/data/Music/Incoming\n";

} // namespace

class TestDBUpdater : public QObject, protected TDatabaseFixture
{
    Q_OBJECT

private:
    // Set anew by init for every test; Start and the assertions read the reports through it.
    TScriptedMessageService *fBoxes = nullptr;

    TProfileStore &Start(const QByteArray &Content)
    {
        // Clearing in BeforeLoad, after built-in registration and just before dbLoad, drops any
        // text raised while the updater was being built, so each test sees only what the load
        // reported.
        return LoadDatabase(Content, [this] { fBoxes->Clear(); });
    }

    TExtension &Entry(const QString &Text)
    {
        TExtensionStore &Catalog = *fUpdater->ProfileStore()->ExtensionStore();
        // GetExtension with a text returns -1 when absent, as later tests expect after a wipe;
        // stopping here keeps a misspelt name in a test from dereferencing a missing entry.
        const int Index = Catalog.GetExtension(Text);
        if (Index < 0)
            qFatal("no such extension");
        return *Catalog.GetExtension(Index);
    }

private slots:
    void init()
    {
        fBoxes = &TScriptedMessageService::InstallNew();
        // TAppState is one process-wide instance, so a test that sets SecondInstance would
        // otherwise stop every later test from writing the file.
        TAppState::Instance().SecondInstance = false;
    }

    void cleanup()
    {
        // Mirrors the order in LoadDatabase: the updater was handed fIni.get(), so it goes before
        // the storage.
        fUpdater.reset();
        fIni.reset();
        TAppState::Instance().SecondInstance = false;
    }

    void workedExampleLoads()
    {
        TProfileStore &Store = Start(WorkedExample);
        QVERIFY(fBoxes->Texts().isEmpty());
        // XCF is not in the built-in table, so the load creates it as a user entry, and XCF6 gives
        // etDefault; TXT keeps its built-in Original flag even though the file supplies a new
        // description.
        QCOMPARE(Entry(QStringLiteral("XCF")).ExtType(), etDefault);
        QVERIFY(!Entry(QStringLiteral("XCF")).Original());
        // {eq} in the file is read back as '='.
        QCOMPARE(Entry(QStringLiteral("TXT")).Description(), QStringLiteral("Plain text = notes"));
        QCOMPARE(Entry(QStringLiteral("TXT")).ExtType(), etText);
        QVERIFY(Entry(QStringLiteral("TXT")).Original());
        QVERIFY(!Store.ExtensionStore()->Changed());
        // '(' comes before digits and letters in character order, so a sorted catalog puts (NOEXT)
        // first.
        QCOMPARE(Store.ExtensionStore()->GetExtension(0)->Extension(), QStringLiteral("(NOEXT)")); // sorted

        const TProfile &Photos = *Store.GetProfileByNum(0);
        QCOMPARE(Photos.Name(), QStringLiteral("Photos"));
        QCOMPARE(Photos.AssignedKey(), QLatin1Char('P'));
        QCOMPARE(Extensions(Photos), QStringList({"JPG", "PNG", "XCF"}));
        QCOMPARE(Folders(Photos), QStringList({"a|/data/Pictures/Albums", "s|/media/scans"}));
        const TProfile &Music = *Store.GetProfileByNum(1);
        QCOMPARE(Music.AssignedKey(), QLatin1Char('m'));
        QCOMPARE(Extensions(Music), QStringList({"FLAC", "MP3"}));
        QCOMPARE(Folders(Music), QStringList({"1|/data/Music/Incoming"}));
        // Loading alone marks neither the profiles nor the catalog as changed.
        QVERIFY(!Store.Changed());
    }

    void workedExampleSavesInTheSameForm()
    {
        TProfileStore &Store = Start(WorkedExample);
        // Rewrite everything: each entry and each profile section.
        for (const QString &Text : {QStringLiteral("XCF"), QStringLiteral("TXT")}) {
            TExtension &Ext = Entry(Text);
            const QString Description = Ext.Description();
            // The round trip through "changed" ends with the description as loaded, so the
            // rewritten line must match the original bytes.
            Ext.SetDescription(QStringLiteral("changed"));
            Ext.SetDescription(Description);
        }
        Store.GetProfileByNum(0)->SetName(QStringLiteral("Photos"));
        Store.GetProfileByNum(1)->SetName(QStringLiteral("Music"));
        QVERIFY(fUpdater->dbSave().Ok());
        // A byte-for-byte match shows that a rewrite keeps line order, the blank lines between
        // sections and the {eq} escape.
        QCOMPARE(FileBytes(), WorkedExample);
        // A successful save clears the change flags on both stores.
        QVERIFY(!Store.Changed());
        QVERIFY(!Store.ExtensionStore()->Changed());
    }

    void workedExampleIsWhatAFreshStoreWrites()
    {
        TProfileStore &Store = Start(QByteArray());
        TExtensionStore &Catalog = *Store.ExtensionStore();
        TExtension &Xcf = *Catalog.GetExtension(Catalog.Add(QStringLiteral("XCF")));
        Xcf.SetExtType(etDefault); // the description is left blank: the save fills it in
        // Only the changed built-in TXT is written; built-ins never touched get no line, which is
        // why the output has just the worked example's two extension lines.
        Entry(QStringLiteral("TXT")).SetDescription(QStringLiteral("Plain text = notes"));
        // Profiles added to an empty store are numbered from 0 in order, giving Profile-0000 for
        // Photos and Profile-0001 for Music.
        TProfile &Photos = *Store.GetProfile(Store.AddProfile(QStringLiteral("Photos"), QLatin1Char('P'), -1));
        for (const char *Text : {"JPG", "PNG", "XCF"})
            Photos.AddExtension(QString::fromLatin1(Text));
        Photos.AddFolder(QLatin1Char('a'), QStringLiteral("/data/Pictures/Albums"));
        Photos.AddFolder(QLatin1Char('s'), QStringLiteral("/media/scans"));
        TProfile &Music = *Store.GetProfile(Store.AddProfile(QStringLiteral("Music"), QLatin1Char('m'), -1));
        Music.AddExtension(QStringLiteral("FLAC"));
        Music.AddExtension(QStringLiteral("MP3"));
        Music.AddFolder(QLatin1Char('1'), QStringLiteral("/data/Music/Incoming"));
        QVERIFY(fUpdater->dbSave().Ok());
        QCOMPARE(FileBytes(), WorkedExample);
        // The save puts the filled-in description into the entry too, not only into the file.
        QCOMPARE(Xcf.Description(), QStringLiteral("XCF File"));
    }

    void equalsSignsSurviveASaveAndAReload()
    {
        TProfileStore &Store = Start(QByteArray());
        // '=' can appear in a name and in a path as well as in a description; each is escaped on
        // save and restored on load.
        TProfile &P = *Store.GetProfile(Store.AddProfile(QStringLiteral("My = Files"), QLatin1Char('f'), -1));
        P.AddFolder(QLatin1Char('a'), QStringLiteral("/data/a=b"));
        TProfile &Q = *Store.GetProfile(Store.AddProfile(QStringLiteral("Typed {eq} text"), QLatin1Char('t'), -1));
        Q.AddFolder(QLatin1Char('a'), QStringLiteral("/data/c"));
        Entry(QStringLiteral("PNG")).SetDescription(QStringLiteral("x = y == z"));
        QVERIFY(fUpdater->dbSave().Ok());
        QVERIFY(FileBytes().contains("NAME=My {eq} Files\n"));
        QVERIFY(FileBytes().contains("DIR-a=/data/a{eq}b\n"));
        // Each '=' becomes {eq} on its own, so "==" gives {eq}{eq}; PNG, a built-in, is written
        // because its description changed.
        QVERIFY(FileBytes().contains("PNG0=x {eq} y {eq}{eq} z\n"));

        TProfileStore &Again = Start(FileBytes());
        QCOMPARE(Again.GetProfileByNum(0)->Name(), QStringLiteral("My = Files"));
        QCOMPARE(Folders(*Again.GetProfileByNum(0)), QStringList{"a|/data/a=b"});
        // A name typed with a literal {eq} comes back with '=' in its place after the reload.
        QCOMPARE(Again.GetProfileByNum(1)->Name(), QStringLiteral("Typed = text"));
        QCOMPARE(Entry(QStringLiteral("PNG")).Description(), QStringLiteral("x = y == z"));
    }

    void aChangedTypeLeavesOneKey()
    {
        Start("[Extensions]\nHEIC6=Saved\nXCF6=XCF File\n");
        // HEIC is loaded from HEIC6; changing its type to etText makes the save drop HEIC6 and
        // append HEIC3 after the untouched XCF6, leaving one line for the entry.
        Entry(QStringLiteral("HEIC")).SetExtType(etText);
        QVERIFY(fUpdater->dbSave().Ok());
        QCOMPARE(FileBytes(), QByteArray("[Extensions]\nXCF6=XCF File\nHEIC3=Saved\n"));

        // A user extension deleted after a type change goes whatever its digit.
        Entry(QStringLiteral("XCF")).SetExtType(etImage);
        // The wipe removes the entry from the catalog as well as its saved line, so the lookup
        // below gives -1.
        fUpdater->ProfileStore()->WipeExtension(QStringLiteral("XCF"));
        QVERIFY(fUpdater->dbSave().Ok());
        QCOMPARE(FileBytes(), QByteArray("[Extensions]\nHEIC3=Saved\n"));
        QCOMPARE(fUpdater->ProfileStore()->ExtensionStore()->GetExtension(QStringLiteral("XCF")), -1);
    }

    void extensionLinesAreNumberedWithoutGaps()
    {
        TProfileStore &Store = Start(QByteArray());
        TProfile &P = *Store.GetProfile(Store.AddProfile(QStringLiteral("P"), QLatin1Char('p'), -1));
        for (const char *Text : {"JPG", "PNG", "GIF", "BMP"})
            P.AddExtension(QString::fromLatin1(Text));
        // Removing entries from the front leaves GIF and BMP, which the save numbers EXT-000 and
        // EXT-001 rather than keeping their old slots.
        P.RemoveExtension(QStringLiteral("PNG"));
        P.RemoveExtension(QStringLiteral("JPG"));
        QVERIFY(fUpdater->dbSave().Ok());
        QCOMPARE(FileBytes(), QByteArray("[Profile-0000]\nNAME=P\nKEY=p\nEXT-000=GIF\nEXT-001=BMP\n"));
    }

    void deletedAndUnnamedProfilesLeaveTheFileAndTheStore()
    {
        TProfileStore &Store = Start(WorkedExample);
        // The deleted Profile-0000 loses its section on save, and the nameless new profile, which
        // would take number 2, is neither written nor kept.
        Store.GetProfileByNum(0)->Delete();
        Store.AddProfile(QString(), QLatin1Char(' '), -1); // as the editor starts a profile
        QCOMPARE(Store.Count(), 3);
        QVERIFY(fUpdater->dbSave().Ok());
        // Saving also drops both from memory: only Music, number 1, remains.
        QCOMPARE(Store.Count(), 1);
        QCOMPARE(Store.GetProfileByNum(0), nullptr);
        QVERIFY(!FileBytes().contains("[Profile-0000]"));
        QVERIFY(!FileBytes().contains("[Profile-0002]"));
        QVERIFY(FileBytes().contains("[Profile-0001]\nNAME=Music\n"));
    }

    void sectionProblems_data()
    {
        QTest::addColumn<QByteArray>("Section");
        QTest::addColumn<QString>("Report");
        // Each report nests the inner exception text after the section name; for number problems
        // the inner text itself quotes the fetched value between slashes, e.g. /+12/.
        const QString Head = QStringLiteral("(TProfileStore.dbLoad) ERROR fetching the ");
        const QString Number = QStringLiteral("(TProfileStore.dbLoad) ERROR fetching the profile number from the database. Value fetched: /");
        // An empty number is reported as blank.
        QTest::newRow("number missing") << QByteArray("[Profile-]\nNAME=X\nKEY=x\n")
            << Head + "Profile- profile from the database. Error: Exception - " + Number + "/. Error: Exception - Value is blank";
        // A leading sign is rejected, as the expected report shows.
        QTest::newRow("number not decimal") << QByteArray("[Profile-+12]\nNAME=X\nKEY=x\n")
            << Head + "Profile-+12 profile from the database. Error: Exception - " + Number
                   + "+12/. Error: Exception - '+12' is not a valid integer value";
        QTest::newRow("name missing") << QByteArray("[Profile-0005]\nKEY=x\n")
            << Head + "Profile-0005 profile from the database. Error: Exception - (TProfileStore.dbLoad) No name found for profile in INI file";
        QTest::newRow("key missing") << QByteArray("[Profile-0005]\nNAME=X\n")
            << Head + "Profile-0005 profile from the database. Error: Exception - (TProfileStore.dbLoad) No assigned key found for profile in INI file";
        QTest::newRow("key empty") << QByteArray("[Profile-0005]\nNAME=X\nKEY=\n")
            << Head + "Profile-0005 profile from the database. Error: Exception - (TProfileStore.dbLoad) No assigned key found for profile in INI file";
        // '|' is outside the hotkey alphabet, so the profile's own creation fails and that error
        // is passed up in the report.
        QTest::newRow("key outside the alphabet") << QByteArray("[Profile-0005]\nNAME=X\nKEY=|\n")
            << Head + "Profile-0005 profile from the database. Error: Exception - (TProfile.Create) Invalid hotkey passed.";
        // One unknown extension fails the whole section, even after a valid EXT-000.
        QTest::newRow("unknown extension") << QByteArray("[Profile-0005]\nNAME=X\nKEY=x\nEXT-000=JPG\nEXT-001=NOSUCH\n")
            << Head + "Profile-0005 profile from the database. Error: Exception - (TProfileStore.dbLoad) Can't find extension in extension store.";
        QTest::newRow("empty extension") << QByteArray("[Profile-0005]\nNAME=X\nKEY=x\nEXT-000=\n")
            << Head + "Profile-0005 profile from the database. Error: Exception - (TProfileStore.dbLoad) No extension in database record in INI file";
        QTest::newRow("empty path") << QByteArray("[Profile-0005]\nNAME=X\nKEY=x\nDIR-a=/a\nDIR-b=\n")
            << Head + "Profile-0005 profile from the database. Error: Exception - (TProfileStore.dbLoad) No path found in database record in INI file";
    }

    void sectionProblems()
    {
        QFETCH(QByteArray, Section);
        QFETCH(QString, Report);
        // The bad section sits between two good ones, so the test shows that loading carries on
        // past it in both directions.
        const QByteArray File = QByteArray("[Profile-0001]\nNAME=Music\nKEY=m\nEXT-000=MP3\n\n") + Section
                                + "\n[Profile-0002]\nNAME=Video\nKEY=v\n";
        TProfileStore &Store = Start(File);
        QCOMPARE(fBoxes->Texts(), QStringList{Report});
        // The other sections load; the bad one leaves no profile behind.
        QCOMPARE(Store.Count(), 2);
        QCOMPARE(Store.GetProfileByNum(1)->Name(), QStringLiteral("Music"));
        QCOMPARE(Store.GetProfileByNum(2)->Name(), QStringLiteral("Video"));
        // A rejected section does not mark the store changed.
        QVERIFY(!Store.Changed());

        // Later saves never rewrite or erase it, and new profiles do not take its number.
        TProfile &New = *Store.GetProfile(Store.AddProfile(QStringLiteral("New"), QLatin1Char('n'), -1));
        // Number 5, the bad section's number in most rows, stays reserved even though no profile
        // holds it.
        QVERIFY(New.ProfNum() != 5);
        Store.GetProfileByNum(1)->SetName(QStringLiteral("Tunes"));
        QVERIFY(fUpdater->dbSave().Ok());
        // Renaming Music forces a real write; the bad section must still be in the file byte for
        // byte.
        QVERIFY(FileBytes().contains(Section));
    }

    void sectionNamesAndMerging()
    {
        // Profile-12345 loads as number 1234, the lower-case profile- header is not read as a
        // profile and raises no report, and Photos and " photos " are treated as one profile.
        TProfileStore &Store = Start("[Profile-12345]\nNAME=Long\nKEY=L\n\n"
                                     "[profile-0003]\nNAME=Lower\nKEY=w\n\n"
                                     "[Profile-0007]\nNAME=Photos\nKEY=P\nEXT-000=JPG\nDIR-a=/a\n\n"
                                     "[Profile-0008]\nNAME= photos \nKEY=q\nEXT-000=PNG\nDIR-b=/b\n");
        QVERIFY(fBoxes->Texts().isEmpty());
        QCOMPARE(Store.Count(), 2);
        QCOMPARE(Store.GetProfileByNum(1234)->Name(), QStringLiteral("Long"));
        // The lower-case header gives no profile 3.
        QCOMPARE(Store.GetProfileByNum(3), nullptr);
        const TProfile &Photos = *Store.GetProfileByNum(7);
        // Profile-0008 is merged into the earlier Photos: its extension and folder are appended,
        // and the first section's key P is kept.
        QCOMPARE(Extensions(Photos), QStringList({"JPG", "PNG"}));
        QCOMPARE(Folders(Photos), QStringList({"a|/a", "b|/b"}));
        QCOMPARE(Photos.AssignedKey(), QLatin1Char('P'));
        // The merged number 8 stays reserved, so it is not offered to a new profile.
        QVERIFY(Store.GetAvailableProfNum() != 8);
    }

    void aFailedSectionLeavesTheProfileItWouldMergeIntoAlone()
    {
        // PHOTOS would merge into Photos, but its DIR-a=/x uses key a, already bound to /a, with
        // path /x, already bound to key x, so the section fails.
        TProfileStore &Store = Start("[Profile-0000]\nNAME=Photos\nKEY=P\nEXT-000=JPG\nDIR-a=/a\n\n"
                                     "[Profile-0001]\nNAME=PHOTOS\nKEY=q\nEXT-000=PNG\nDIR-x=/x\nDIR-a=/x\n");
        QCOMPARE(fBoxes->Texts().size(), 1);
        QVERIFY(fBoxes->Texts().at(0).endsWith(QStringLiteral("Both the key and path are already in use, and they don't belong to the same record.")));
        const TProfile &Photos = *Store.GetProfileByNum(0);
        // The failure is all or nothing: neither PNG nor the x folder from the failed section is
        // added to Photos.
        QCOMPARE(Extensions(Photos), QStringList{"JPG"});
        QCOMPARE(Folders(Photos), QStringList{"a|/a"});
        QVERIFY(!Photos.Changed());
    }

    void malformedLinesAreSkippedAndReported()
    {
        // Among the extension keys only XCF6 and webm1 are accepted, while BAD9, NODIGIT, the
        // nameless 6 and A B2 are rejected; among the DIR keys only DIR-a is accepted.
        TProfileStore &Store = Start("[Extensions]\nXCF6=XCF File\nBAD9=Nine\nNODIGIT=x\n6=Empty\nA B2=Blank\nwebm1=Lower\n\n"
                                     "[Profile-0000]\nNAME=P\nKEY=p\nDIR-a=/a\nDIR-=/b\nDIR-ab=/c\nDIRx=/d\nDIR-%=/e\nOTHER=1\n");
        // All bad extension keys share the first report and all bad DIR keys the second, rather
        // than one report per line.
        QCOMPARE(fBoxes->Texts().size(), 2);
        for (const char *Key : {"BAD9", "NODIGIT", "6", "A B2"})
            QVERIFY2(fBoxes->Texts().at(0).contains(QLatin1String(Key)), Key);
        QVERIFY(!fBoxes->Texts().at(0).contains(QLatin1String("XCF6")));
        for (const char *Key : {"Profile-0000/DIR-", "Profile-0000/DIR-ab", "Profile-0000/DIRx", "Profile-0000/DIR-%"})
            QVERIFY2(fBoxes->Texts().at(1).contains(QLatin1String(Key)), Key);
        QCOMPARE(Entry(QStringLiteral("XCF")).Description(), QStringLiteral("XCF File"));
        QCOMPARE(Entry(QStringLiteral("WEBM")).Description(), QStringLiteral("Lower")); // keys are upper-cased
        QCOMPARE(Folders(*Store.GetProfileByNum(0)), QStringList{"a|/a"});
        // Upper-casing webm on load does not count as a change to the catalog.
        QVERIFY(!Store.ExtensionStore()->Changed());
    }

    // Reported once at load, kept as they are for the user to replace.
    void foldersFromAnotherSystemAreReportedAndKept()
    {
        TProfileStore &Store = Start("[Profile-0000]\nNAME=P\nKEY=p\nDIR-a=/ok\nDIR-w=Z:\\Photos\\2019\n"
                                     "DIR-r=Photos/2019\n\n[Profile-0001]\nNAME=Q\nKEY=q\nDIR-b=/fine\n");
        // Both foreign folders, a drive-letter path and a relative one, are listed in a single
        // report for the whole load, while /ok and /fine are left out.
        QCOMPARE(fBoxes->Texts().size(), 1);
        const QString Text = fBoxes->Texts().at(0);
        QVERIFY2(Text.startsWith(QStringLiteral("These folders are not folders on this computer: ")), qPrintable(Text));
        QVERIFY(Text.contains(QStringLiteral("Z:\\Photos\\2019")) && Text.contains(QStringLiteral("Photos/2019")));
        QVERIFY(!Text.contains(QStringLiteral("/ok")) && !Text.contains(QStringLiteral("/fine")));
        QStringList Loaded = Folders(*Store.GetProfileByNum(0));
        // Sorted before comparing, so the test does not depend on the order in which these folders
        // are stored.
        Loaded.sort();
        QCOMPARE(Loaded, (QStringList{"a|/ok", "r|Photos/2019", "w|Z:\\Photos\\2019"}));

        Store.GetProfileByNum(1)->SetName(QStringLiteral("Q2"));
        // Renaming Q makes the save write the file; P's foreign path must survive in its section
        // unchanged.
        QVERIFY(fUpdater->dbSave().Ok());
        QCOMPARE(fUpdater->INIWriter()->ReadString(QStringLiteral("Profile-0000"), QStringLiteral("DIR-w")),
                 QStringLiteral("Z:\\Photos\\2019"));
    }

    void unsavedNewExtensionsAreWipedByALoad()
    {
        TProfileStore &Store = Start(QByteArray());
        TProfile &P = *Store.GetProfile(Store.AddProfile(QStringLiteral("P"), QLatin1Char('p'), -1));
        // FRESH exists only in memory: it is added to the catalog and to P but never saved.
        Store.ExtensionStore()->Add(QStringLiteral("FRESH"));
        P.AddExtension(QStringLiteral("FRESH"));
        // A second load rebuilds the catalog from the file, so FRESH disappears from the catalog
        // and from P.
        fUpdater->dbLoad();
        QCOMPARE(P.GetExtension(QStringLiteral("FRESH")), -1);
        QCOMPARE(Store.ExtensionStore()->GetExtension(QStringLiteral("FRESH")), -1);
    }

    void reloadingAProfileDropsItsEdits()
    {
        TProfileStore &Store = Start(WorkedExample);
        TProfile &Photos = *Store.GetProfileByNum(0);
        Photos.SetName(QStringLiteral("Renamed"));
        Photos.SetAssignedKey(QLatin1Char('z'));
        Photos.RemoveExtension(QStringLiteral("PNG"));
        Photos.AddFolder(QLatin1Char('n'), QStringLiteral("/new"));
        // ReloadProfile reads just this profile's section back, undoing the rename, the new key,
        // the removed PNG and the added folder, and clearing its Changed flag.
        fUpdater->ReloadProfile(Photos);
        QCOMPARE(Photos.Name(), QStringLiteral("Photos"));
        QCOMPARE(Photos.AssignedKey(), QLatin1Char('P'));
        QCOMPARE(Extensions(Photos), QStringList({"JPG", "PNG", "XCF"}));
        QCOMPARE(Folders(Photos), QStringList({"a|/data/Pictures/Albums", "s|/media/scans"}));
        QVERIFY(!Photos.Changed());

        TProfile &Unsaved = *Store.GetProfile(Store.AddProfile(QStringLiteral("Unsaved"), QLatin1Char('u'), -1));
        Unsaved.AddFolder(QLatin1Char('a'), QStringLiteral("/a"));
        try {
            // A profile with no section has no NAME to read, so the reload throws; the test then
            // checks that the profile's edits and its ctNew state survive the failure.
            fUpdater->ReloadProfile(Unsaved);
            QFAIL("no error");
        } catch (const TContractError &Error) {
            QCOMPARE(Error.Message(), QStringLiteral("(TProfile.dbLoad) No name found for profile in INI file"));
        }
        QCOMPARE(Folders(Unsaved), QStringList{"a|/a"});
        QCOMPARE(Unsaved.ChangeType(), ctNew);
    }

    void aSecondInstanceNeverWritesTheFile()
    {
        TProfileStore &Store = Start(WorkedExample);
        // With SecondInstance set, saves still report Ok but write nothing.
        TAppState::Instance().SecondInstance = true;
        Store.GetProfileByNum(0)->SetName(QStringLiteral("Renamed"));
        Store.GetProfileByNum(1)->Delete();
        Entry(QStringLiteral("JPG")).SetDescription(QStringLiteral("changed"));
        // Sample profile creation saves on its own, and here that write is suppressed as well.
        TSampleProfile::Create(*fUpdater);
        QVERIFY(fUpdater->dbSave().Ok());
        QVERIFY(fUpdater->SaveCatalog().Ok());
        QCOMPARE(FileBytes(), WorkedExample);
        QVERIFY(!fIni->IsDirty());
        // The edits stay pending in memory, since nothing was written.
        QVERIFY(Store.Changed());
    }

    void aFailedWriteIsReportedAndKeepsTheChanges()
    {
        TProfileStore &Store = Start(WorkedExample);
        QVERIFY(QFile::remove(FilePath()));
        // A directory at the file's path makes the write fail.
        QVERIFY(QDir().mkdir(FilePath())); // the file cannot be replaced now
        Store.GetProfileByNum(0)->SetName(QStringLiteral("Renamed"));
        Store.GetProfileByNum(1)->Delete();
        Entry(QStringLiteral("XCF")).SetDescription(QStringLiteral("changed"));
        QVERIFY(!fUpdater->dbSave().Ok());
        // After the failure each change keeps its change type, so a later save still has them to
        // write.
        QCOMPARE(Store.GetProfileByNum(0)->ChangeType(), ctUpdate);
        QCOMPARE(Store.GetProfileByNum(1)->ChangeType(), ctDelete);
        QCOMPARE(Entry(QStringLiteral("XCF")).ChangeType(), ctUpdate);

        // Once the file can be written again, the same changes reach it.
        QVERIFY(QDir().rmdir(FilePath()));
        // With the directory gone, the same pending changes are written and the deleted Music
        // profile is dropped from the store.
        QVERIFY(fUpdater->dbSave().Ok());
        QVERIFY(FileBytes().contains("XCF6=changed\n"));
        QVERIFY(FileBytes().contains("NAME=Renamed\n"));
        QVERIFY(!FileBytes().contains("NAME=Music\n"));
        QCOMPARE(Store.Count(), 1);
    }

    void aFailedWriteLeavesNothingStagedBehind()
    {
        TProfileStore &Store = Start(WorkedExample);
        QVERIFY(QFile::remove(FilePath()));
        QVERIFY(QDir().mkdir(FilePath()));
        TProfile &Photos = *Store.GetProfileByNum(0);
        Photos.SetName(QStringLiteral("Renamed"));
        QVERIFY(!fUpdater->dbSave().Ok());
        // A failed save leaves no pending values in the storage, so no later flush writes any of
        // it.
        QVERIFY(!fIni->IsDirty());

        // Dropping the edits after the failure really drops them, and no later
        // write of the file brings them back.
        fUpdater->ReloadProfile(Photos);
        QCOMPARE(Photos.Name(), QStringLiteral("Photos"));
        QVERIFY(!Photos.Changed());
        QVERIFY(QDir().rmdir(FilePath()));
        QVERIFY(fIni->Flush().Ok());
        // FileBytes gives a null array when the file cannot be opened, so this shows the flush
        // created no file at all.
        QVERIFY(FileBytes().isNull());
    }

    void sampleProfileTwice()
    {
        TProfileStore &Store = Start(QByteArray());
        const QString Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        // Each call picks the next free hotkey, '0' and then '1', and names the profile after it.
        TSampleProfile::Create(*fUpdater);
        TSampleProfile::Create(*fUpdater);
        QCOMPARE(Store.Count(), 2);
        const QString Names[] = {QStringLiteral("My Sample Image Profile With \"0\" Hotkey!"),
                                 QStringLiteral("My Sample Image Profile With \"1\" Hotkey!")};
        for (int I = 0; I < 2; ++I) {
            const TProfile &P = *Store.GetProfile(Names[I]);
            QCOMPARE(P.AssignedKey(), QChar(u'0' + I));
            // ctUnchanged shows each sample profile was saved at once, which the file checks below
            // confirm.
            QCOMPARE(P.ChangeType(), ctUnchanged);
            QCOMPARE(Extensions(P).size(), 14);
            QVERIFY(Extensions(P).contains(QStringLiteral("WEBP")));
            QCOMPARE(Folders(P), QStringList{QStringLiteral("i|") + Pictures});
            // Each creation posts one message, in call order, naming the profile, its hotkey and
            // the folder key i.
            QCOMPARE(fBoxes->Texts().at(I),
                     QStringLiteral("We've created a new profile called \"") + Names[I]
                         + QStringLiteral("\". You can see it by clicking \"Edit\", then \"Add/Edit Profile\", and then "
                                          "selecting it from the drop-down list, or use it to move images to your "
                                          "Pictures library by selecting one or more images, pressing F7, then "
                                          "pressing the \"")
                         + QChar(u'0' + I) + QStringLiteral("\" key, and then the \"i\" key"));
        }
        QVERIFY(FileBytes().contains("[Profile-0000]\nNAME=My Sample Image Profile With \"0\" Hotkey!\nKEY=0\nEXT-000=BMP\n"));
        QVERIFY(FileBytes().contains("[Profile-0001]\nNAME=My Sample Image Profile With \"1\" Hotkey!\nKEY=1\n"));
        QVERIFY(FileBytes().contains(QByteArray("DIR-i=") + Pictures.toUtf8() + '\n'));
    }

    void sampleProfileNeedsAFreeHotkey()
    {
        TProfileStore &Store = Start(QByteArray());
        // One profile per hotkey in TKeyAlphabet leaves no key free; the count below shows there
        // are 62.
        for (const QChar Key : TKeyAlphabet::Keys())
            Store.AddProfile(QStringLiteral("P%1").arg(Key.unicode()), Key, -1);
        TSampleProfile::Create(*fUpdater);
        QCOMPARE(fBoxes->Texts(), QStringList{QStringLiteral(
            "Couldn't create the new temporary profile. You've already created the maximum number of profiles!")});
        QCOMPARE(Store.Count(), 62);
        // AddProfile does not save, and the refused creation writes nothing, so no file exists.
        QVERIFY(FileBytes().isNull());
    }

    void creationNeedsAStorage()
    {
        try {
            // The constructor checks its storage argument at once and throws, so no updater is
            // built.
            TDBUpdater Updater(nullptr);
            QFAIL("no error");
        } catch (const TContractError &Error) {
            QCOMPARE(Error.Message(), QStringLiteral("(TDBUpdater.Create) TIniStorage object not passed"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDBUpdater)
#include "tst_TDBUpdater.moc"
