/*
 * Drives TProfileEditor end to end against a small INI database loaded through TDatabaseFixture.
 * It checks profile creation, the problem report, hotkey and folder-key offers, renaming, folder
 * edits, extension removal, the extension dialogs' checks, cancel, save and delete. Each test
 * calls Start(), which rebuilds the editor on a freshly loaded database, so no test sees another's
 * edits. The model is read back through the editor's profiles and catalog, and the file through
 * FileBytes(). That lets a test tell what changed only in memory from what was written. The init
 * slot resets the message service and the second-instance flag before every test.
 */
#include "common/TAppState.h"
#include "platform/TIniStorage.h"
#include "profiles/ProfileContents.h"
#include "profiles/TBuiltinExtensions.h"
#include "profiles/TDatabaseFixture.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TNewExtensionCheck.h"
#include "profiles/TProfileEditor.h"
#include "support/TScriptedMessageService.h"

#include <QtTest>

#include <memory>

namespace {

// The fixture database has one catalog entry (XCF). "Photos" is profile 0 with key P, JPG and PNG,
// and folder key a. "Music" is profile 1 with key m, MP3, and folder key 1. Numbers 0 and 1 are
// therefore taken, so a new profile gets 2.
const QByteArray Database = "[Extensions]\n"
                            "XCF6=XCF File\n"
                            "\n"
                            "[Profile-0000]\n"
                            "NAME=Photos\n"
                            "KEY=P\n"
                            "EXT-000=JPG\n"
                            "EXT-001=PNG\n"
                            "DIR-a=/data/Pictures\n"
                            "\n"
                            "[Profile-0001]\n"
                            "NAME=Music\n"
                            "KEY=m\n"
                            "EXT-000=MP3\n"
                            "DIR-1=/data/Music\n";


// First line of every non-empty problem report; the tests expect an empty string after it, before
// the problem lines.
const QString Header = QStringLiteral("Found some problems which must be resolved before you can save this profile:");

} // namespace

class TestProfileEditor : public QObject, protected TDatabaseFixture
{
    Q_OBJECT

private:
    // Owns the editor under test; replaced on each Start().
    std::unique_ptr<TProfileEditor> fEditor;

    // Returns a reference into fEditor, valid only until the next Start().
    TProfileEditor &Start()
    {
        // The old editor is dropped before the database reloads, so it is never alive while the
        // fixture replaces the updater it was built on.
        fEditor.reset();
        LoadDatabase(Database);
        fEditor = std::make_unique<TProfileEditor>(*fUpdater);
        return *fEditor;
    }

    // Profile 0 is "Photos" in Database; the reference lives only as long as fEditor.
    TProfile &Photos() { return fEditor->Profile(0, QStringLiteral("test")); }
    // Two-step lookup: the text gives an index and the index gives the entry. The pointer is
    // dereferenced unchecked, so the extension must already be in the catalog.
    TExtension &Entry(const QString &Text)
    {
        const TExtensionStore &Catalog = fEditor->Catalog();
        return *Catalog.GetExtension(Catalog.GetExtension(Text));
    }

private slots:
    // Runs before each test. Installing a new scripted message service per test and clearing the
    // flag here means a test that failed before restoring the flag cannot affect the next one.
    void init()
    {
        TScriptedMessageService::InstallNew();
        TAppState::Instance().SecondInstance = false;
    }

    void aPickStartsANewProfileAndUnknownExtensionsEnterTheCatalogAtOnce()
    {
        TProfileEditor &Editor = Start();
        // Of the four picks, "JPG" is already known and "dng" is upper-cased and added to the
        // catalog. "MY EXT" and "A=B" come back in LeftOut, since an inner blank and an equals
        // sign are illegal, as newExtensions also checks. Numbers 0 and 1 are taken, so the new
        // profile is number 2.
        const auto Created = Editor.CreateProfile({QStringLiteral("JPG"), QStringLiteral("dng"),
                                                   QStringLiteral("MY EXT"), QStringLiteral("A=B")});
        QCOMPARE(Created.ProfNum, 2);
        QCOMPARE(Created.LeftOut, (QStringList{QStringLiteral("MY EXT"), QStringLiteral("A=B")}));
        QVERIFY(Created.Saved.Ok());
        const TProfile &Fresh = Editor.Profile(2, QStringLiteral("test"));
        QCOMPARE(Fresh.ChangeType(), ctNew);
        QCOMPARE(Fresh.Name(), QString());
        QCOMPARE(Extensions(Fresh), (QStringList{QStringLiteral("JPG"), QStringLiteral("DNG")}));
        // An unknown extension gets "<code> File" as its description and etDefault as its type.
        QCOMPARE(Entry(QStringLiteral("DNG")).Description(), QStringLiteral("DNG File"));
        QCOMPARE(Entry(QStringLiteral("DNG")).ExtType(), etDefault);
        // A known entry keeps its own description and type.
        QCOMPARE(Entry(QStringLiteral("JPG")).ExtType(), etImage);
        // The catalog is saved before the editor shows; the profile is not.
        QVERIFY(FileBytes().contains("DNG6=DNG File\n"));
        // The new profile's section only appears after Save, as saveDeleteAndCancel shows.
        QVERIFY(!FileBytes().contains("Profile-0002"));
    }

    void theProblemReportReadsTheModel()
    {
        TProfileEditor &Editor = Start();
        // An empty pick still yields a new profile, with no name and no key. The report lists both
        // missing fields in that order and ends with an empty string.
        TProfile &Fresh = Editor.Profile(Editor.CreateProfile({}).ProfNum, QStringLiteral("test"));
        QCOMPARE(Editor.Problems(Fresh, false),
                 (QStringList{Header, QString(), QStringLiteral("You must give the profile a name."),
                              QStringLiteral("You must assign a key to the profile."), QString()}));

        Fresh.SetName(QStringLiteral("Raw"));
        Fresh.SetAssignedKey(QLatin1Char('r'));
        // Name and key are all the check needs when the folder flag is false.
        QVERIFY(Editor.Problems(Fresh, false).isEmpty());
        const QString NoFolder = QStringLiteral(
            "You must add at least one folder if you wish to continue to move or copy files using this profile.");
        // Passing true adds the folder requirement; Fresh has no folders, so that is the only line
        // after the header.
        QCOMPARE(Editor.Problems(Fresh, true), (QStringList{Header, QString(), NoFolder}));

        // Rows are numbered as they show: filled slots only, in order.
        for (const char *Text : {"JPG", "PNG", "TIF"})
            Fresh.AddExtension(QString::fromLatin1(Text));
        Fresh.RemoveExtension(QStringLiteral("PNG"));
        Fresh.AddExtension(QStringLiteral("GIF"));
        // After PNG is removed and GIF added, the sort leaves the filled rows as GIF, JPG, TIF.
        // The blank JPG description is therefore row 002 and the unset TIF type row 003.
        Fresh.Sort(false);
        Entry(QStringLiteral("TIF")).SetExtType(etNotSet);
        // A description made only of blanks counts as blank.
        Entry(QStringLiteral("JPG")).SetDescription(QStringLiteral("  "));
        QCOMPARE(Editor.Problems(Fresh, false),
                 (QStringList{Header, QString(), QStringLiteral("   Extension 002: Description is blank"),
                              QStringLiteral("   Extension 003: Extension type is not set")}));
    }

    void hotkeysLeaveOutThoseOfOtherProfiles()
    {
        TProfileEditor &Editor = Start();
        const QString Free = Editor.FreeHotkeys(Photos());
        // Only Music's 'm' is left out. Photos' own 'P' is still offered to the profile being
        // edited. Case matters, so 'M' stays free, and the list starts at '0'.
        QCOMPARE(Free.size(), 61);
        QVERIFY(Free.contains(QLatin1Char('P')));
        QVERIFY(!Free.contains(QLatin1Char('m')));
        QVERIFY(Free.contains(QLatin1Char('M')));
        QCOMPARE(Free.front(), QLatin1Char('0'));
    }

    void aTakenNameIsRefusedAndABlankOneIgnored()
    {
        TProfileEditor &Editor = Start();
        // The new name is trimmed and compared without regard to case, so "  mUSIC " clashes with
        // "Music" and the name is left as it was.
        QCOMPARE(Editor.Rename(Photos(), QStringLiteral("  mUSIC ")),
                 QStringLiteral("That profile name is already taken. Please enter a different one."));
        QCOMPARE(Photos().Name(), QStringLiteral("Photos"));
        // A name that trims to nothing is ignored without a message and does not mark the profile
        // changed.
        QCOMPARE(Editor.Rename(Photos(), QStringLiteral("   ")), QString());
        QCOMPARE(Photos().Name(), QStringLiteral("Photos"));
        QVERIFY(!Photos().Changed());
        // Accepted names are stored trimmed, trailing newline included.
        QCOMPARE(Editor.Rename(Photos(), QStringLiteral(" Pictures\n")), QString());
        QCOMPARE(Photos().Name(), QStringLiteral("Pictures"));
    }

    void folders_data()
    {
        // Edited is the folder index to edit, or -1 to add. Changed is both ApplyFolder's result
        // and the profile's changed flag. After lists the folders in order as "key|path".
        QTest::addColumn<int>("Edited");
        QTest::addColumn<QString>("Key");
        QTest::addColumn<QString>("Path");
        QTest::addColumn<bool>("Changed");
        QTest::addColumn<QString>("Message");
        QTest::addColumn<QStringList>("After");
        const QString InUse = QStringLiteral("That folder is already in use in this profile.");
        const QString A = QStringLiteral("a|/data/Pictures");
        QTest::newRow("add") << -1 << "b" << "/data/Scans" << true << QString()
                             << QStringList{A, QStringLiteral("b|/data/Scans")};
        // A trailing slash names the same folder, so adding it again is refused with InUse and
        // nothing changes.
        QTest::newRow("add a folder in use") << -1 << "b" << "/data/Pictures/" << false << InUse << QStringList{A};
        // Re-applying the same key and path reports no change, so the profile stays unchanged.
        QTest::newRow("edit, nothing changed") << 0 << "a" << "/data/Pictures" << false << QString() << QStringList{A};
        QTest::newRow("edit the key") << 0 << "c" << "/data/Pictures" << true << QString()
                                      << QStringList{QStringLiteral("c|/data/Pictures")};
        // The edited folder keeps its slot while key and path change together.
        QTest::newRow("edit key and path in place") << 0 << "c" << "/data/Other" << true << QString()
                                                    << QStringList{QStringLiteral("c|/data/Other")};
        // Paths compare exactly: another case is another folder.
        QTest::newRow("edit the path's case") << 0 << "a" << "/data/pictures" << true << QString()
                                              << QStringList{QStringLiteral("a|/data/pictures")};
    }

    void folders()
    {
        QFETCH(int, Edited);
        QFETCH(QString, Key);
        QFETCH(QString, Path);
        QFETCH(bool, Changed);
        QFETCH(QString, Message);
        QFETCH(QStringList, After);
        TProfileEditor &Editor = Start();
        QString Said;
        // Key.at(0) passes the one character of the key column.
        QCOMPARE(Editor.ApplyFolder(Photos(), Edited, Key.at(0), Path, Said), Changed);
        QCOMPARE(Said, Message);
        QCOMPARE(Folders(Photos()), After);
        QCOMPARE(Photos().Changed(), Changed);
    }

    void folderKeysAndPaths()
    {
        TProfileEditor &Editor = Start();
        QString Said;
        Editor.ApplyFolder(Photos(), -1, QLatin1Char('b'), QStringLiteral("/data/Scans"), Said);
        // When adding (-1), keys already used by folders are withheld. When editing a folder, its
        // own key is offered again but no other folder's key is.
        QVERIFY(!Editor.FreeFolderKeys(Photos(), -1).contains(QLatin1Char('a')));
        QVERIFY(Editor.FreeFolderKeys(Photos(), 0).contains(QLatin1Char('a')));
        QVERIFY(!Editor.FreeFolderKeys(Photos(), 0).contains(QLatin1Char('b')));
        // With a and b used, 60 keys remain. Adding one folder per free key brings the count to
        // 62, after which none are free, and editing folder 5 offers only its own key.
        QCOMPARE(Editor.FreeFolderKeys(Photos(), -1).size(), 60);
        for (const QChar Key : Editor.FreeFolderKeys(Photos(), -1))
            Editor.ApplyFolder(Photos(), -1, Key, QStringLiteral("/data/") + Key, Said);
        QCOMPARE(Photos().FolderCount(), 62);
        QVERIFY(Editor.FreeFolderKeys(Photos(), -1).isEmpty());
        QCOMPARE(Editor.FreeFolderKeys(Photos(), 5), QString(TProfile::FolderKeyOf(Photos().GetFolderByIdx(5))));

        // Inner blanks are allowed in a path.
        QVERIFY(TProfileEditor::CheckFolderPath(QStringLiteral("/data/My Pictures")).isEmpty());
        // Leading or trailing blanks, control characters and the listed sequence each make
        // CheckFolderPath return a message; the bad path is used as the failure text.
        for (const char *Bad : {"/data/x ", " /data/x", "/data/a\nb", "/data/a\tb", "/data/{eq}x"})
            QVERIFY2(!TProfileEditor::CheckFolderPath(QString::fromLatin1(Bad)).isEmpty(), Bad);
    }

    void removingAnExtensionWipesOnlyOneCreatedInThisRun()
    {
        TProfileEditor &Editor = Start();
        TProfile &Music = Editor.Profile(1, QStringLiteral("test"));
        // NEW enters the catalog only in this run, so it has never been saved.
        fUpdater->ProfileStore()->ExtensionStore()->Add(QStringLiteral("NEW"));
        Photos().AddExtension(QStringLiteral("NEW"));
        Music.AddExtension(QStringLiteral("NEW"));
        // Removing an unsaved extension from one profile wipes it from every profile and marks its
        // catalog entry for deletion. It then drops out of the list the dialog shows as well.
        Editor.RemoveExtension(Photos(), Photos().GetExtension(QStringLiteral("NEW")));
        QCOMPARE(Music.GetExtension(QStringLiteral("NEW")), -1);
        QCOMPARE(Entry(QStringLiteral("NEW")).ChangeType(), ctDelete);
        const auto Listed = Editor.CatalogFor(Photos());
        QVERIFY(std::none_of(Listed.begin(), Listed.end(),
                             [](const auto &Item) { return Item.Extension == QLatin1String("NEW"); }));

        Music.AddExtension(QStringLiteral("JPG"));
        // JPG is a saved entry, so removing it touches only Photos; Music and the catalog keep it.
        Editor.RemoveExtension(Photos(), Photos().GetExtension(QStringLiteral("JPG")));
        QCOMPARE(Extensions(Photos()), QStringList{QStringLiteral("PNG")});
        QVERIFY(Music.GetExtension(QStringLiteral("JPG")) >= 0);
        QVERIFY(Editor.Catalog().GetExtension(QStringLiteral("JPG")) >= 0);
    }

    void theExtensionsDialogsListAndChecks()
    {
        TProfileEditor &Editor = Start();
        // Each item pairs a catalog entry with whether the profile holds it; the no-extension
        // entry is not offered.
        QList<TProfileEditor::TCatalogItem> Items = Editor.CatalogFor(Photos());
        auto Find = [&Items](const char *Text) {
            return std::find_if(Items.begin(), Items.end(),
                                [Text](const auto &Item) { return Item.Extension == QLatin1String(Text); });
        };
        QVERIFY(Find("(NOEXT)") == Items.end());
        QVERIFY(Find("JPG")->Checked && !Find("GIF")->Checked);
        QCOMPARE(Find("XCF")->Description, QStringLiteral("XCF File"));
        Find("JPG")->Checked = false;
        Find("GIF")->Checked = true;
        // ApplyChecks brings the profile in line with the checked items and returns true only when
        // something changed. Photos goes from JPG, PNG to PNG, GIF, and repeating the call with
        // the same items returns false.
        QVERIFY(Editor.ApplyChecks(Photos(), Items));
        QCOMPARE(Extensions(Photos()).count(), 2);
        QVERIFY(Photos().GetExtension(QStringLiteral("GIF")) >= 0);
        QVERIFY(!Editor.ApplyChecks(Photos(), Items));

        TNewExtensionInput Input{QStringLiteral("KRA"), QStringLiteral("Krita picture"), int(etImage)};
        TProfileEditor::TCatalogItem Created;
        // AddToCatalog writes the entry to the file at once and returns the item checked, but the
        // profile does not get the extension.
        QVERIFY(Editor.AddToCatalog(Input, Created).Ok());
        QVERIFY(Created.Checked);
        QCOMPARE(Created.Type, etImage);
        QVERIFY(FileBytes().contains("KRA0=Krita picture\n"));
        QCOMPARE(Photos().GetExtension(QStringLiteral("KRA")), -1);
    }

    void newExtensions_data()
    {
        QTest::addColumn<QString>("Extension");
        QTest::addColumn<QString>("Description");
        QTest::addColumn<int>("Type");
        QTest::addColumn<QString>("Message");
        QTest::addColumn<QString>("Stored");
        // Missing covers empty fields and an unset type; Illegal covers filename-illegal
        // characters and the period.
        const QString Missing = QStringLiteral("You are missing one or more fields (or Extension Type must be set).");
        const QString Illegal = QStringLiteral("The entered extension contains characters that are illegal to use in a "
                                               "filename (or you have entered the period character - please omit that).");
        const QString Exists = QStringLiteral("An extension with that code already exists.");
        // Stored is what Run leaves in Input.Extension: trimmed and upper-cased, even when the
        // input is refused.
        QTest::newRow("lower case with blanks") << " xcf2 " << " GIMP 2 " << 0 << QString() << "XCF2";
        QTest::newRow("period") << "x.cf" << "d" << 0 << Illegal << "X.CF";
        QTest::newRow("colon") << "x:cf" << "d" << 0 << Illegal << "X:CF";
        QTest::newRow("inner blank") << "x cf" << "d" << 0 << Illegal << "X CF";
        QTest::newRow("equals sign") << "x=cf" << "d" << 0 << Illegal << "X=CF";
        // After trimming nothing remains, so Stored is empty and the field counts as missing.
        QTest::newRow("only blanks") << "   " << "d" << 0 << Missing << "";
        QTest::newRow("no description") << "ABC" << " " << 0 << Missing << "ABC";
        // Both -1 and 7 fail the type check.
        QTest::newRow("no type") << "ABC" << "d" << -1 << Missing << "ABC";
        QTest::newRow("type Not Set") << "ABC" << "d" << 7 << Missing << "ABC";
        // Duplicates are checked after upper-casing, against the whole catalog. That includes
        // entries not in the file's catalog section, such as JPG and (NOEXT).
        QTest::newRow("known to the catalog") << "jpg" << "d" << 0 << Exists << "JPG";
        QTest::newRow("saved extension") << "XCF" << "d" << 0 << Exists << "XCF";
        QTest::newRow("the no-extension entry") << "(noext)" << "d" << 0 << Exists << "(NOEXT)";
    }

    void newExtensions()
    {
        QFETCH(QString, Extension);
        QFETCH(QString, Description);
        QFETCH(int, Type);
        QFETCH(QString, Message);
        QFETCH(QString, Stored);
        TProfileEditor &Editor = Start();
        TNewExtensionInput Input{Extension, Description, Type};
        // Run reports through ErrorString, which is empty on success, and it normalizes Input in
        // place.
        QCOMPARE(TNewExtensionCheck::Run(Input, Editor.Catalog()).ErrorString(), Message);
        QCOMPARE(Input.Extension, Stored);
    }

    void descriptionsStayOnOneLine()
    {
        TProfileEditor &Editor = Start();
        TNewExtensionInput Input{QStringLiteral("abc"), QStringLiteral("two\r\nlines\x01"), int(etText)};
        QVERIFY(TNewExtensionCheck::Run(Input, Editor.Catalog()).Ok());
        // The carriage return and the line feed each become a blank, leaving two blanks between
        // the words, and the trailing control character is gone.
        QCOMPARE(Input.Description, QStringLiteral("two  lines"));
    }

    void saveDeleteAndCancel()
    {
        TProfileEditor &Editor = Start();
        // Cancel of an existing profile reads it back; a type change stays.
        Photos().SetName(QStringLiteral("Changed"));
        Photos().SetAssignedKey(QLatin1Char('Q'));
        Photos().RemoveExtension(QStringLiteral("JPG"));
        Photos().ClearFolders();
        Entry(QStringLiteral("PNG")).SetExtType(etText);
        // Cancel re-reads the profile's saved state, so name, key, extensions and folders come
        // back. Gone is false because the profile exists in the file.
        QVERIFY(!Editor.Cancel(Photos()).Gone);
        QCOMPARE(Photos().Name(), QStringLiteral("Photos"));
        QCOMPARE(Photos().AssignedKey(), QLatin1Char('P'));
        QCOMPARE(Extensions(Photos()), (QStringList{QStringLiteral("JPG"), QStringLiteral("PNG")}));
        QCOMPARE(Folders(Photos()), QStringList{QStringLiteral("a|/data/Pictures")});
        QVERIFY(!Editor.HasUnsavedChanges(0));
        // The type change lives in the shared catalog, which Cancel does not revert.
        QCOMPARE(Entry(QStringLiteral("PNG")).ExtType(), etText);

        // Cancel of a new profile removes it, with what was created for it.
        const int Fresh = Editor.CreateProfile({}).ProfNum;
        TProfile &New = Editor.Profile(Fresh, QStringLiteral("test"));
        fUpdater->ProfileStore()->ExtensionStore()->Add(QStringLiteral("ONLYNEW"));
        New.AddExtension(QStringLiteral("ONLYNEW"));
        New.AddExtension(QStringLiteral("JPG"));
        // Cancelling a never-saved profile removes it and wipes the unsaved ONLYNEW from the
        // catalog, while the saved JPG stays.
        const TProfileEditor::TCancelled Cancelled = Editor.Cancel(New);
        QVERIFY(Cancelled.Gone);
        QVERIFY(Cancelled.Saved.Ok());
        QVERIFY(!Editor.FindProfile(Fresh));
        QCOMPARE(Editor.Catalog().GetExtension(QStringLiteral("ONLYNEW")), -1);
        QVERIFY(Editor.Catalog().GetExtension(QStringLiteral("JPG")) >= 0);

        // Done: saved in the database's format.
        TProfile &Raw = Editor.Profile(Editor.CreateProfile({QStringLiteral("CR2")}).ProfNum, QStringLiteral("t"));
        Raw.SetName(QStringLiteral("Raw"));
        Raw.SetAssignedKey(QLatin1Char('r'));
        QString Said;
        Editor.ApplyFolder(Raw, -1, QLatin1Char('x'), QStringLiteral("/data/Raw"), Said);
        QVERIFY(Editor.Save().Ok());
        // The section holds NAME, KEY, EXT-nnn lines and DIR-<key> lines, in the same layout as
        // Database.
        QVERIFY(FileBytes().contains("[Profile-0002]\nNAME=Raw\nKEY=r\nEXT-000=CR2\nDIR-x=/data/Raw\n"));

        // Delete removes the section and the saved extensions stay.
        QVERIFY(Editor.Delete(Raw).Ok());
        QVERIFY(!FileBytes().contains("Profile-0002"));
        // CR2 entered the saved catalog when the profile was created, and deleting the profile
        // keeps it there.
        QVERIFY(FileBytes().contains("CR26=CR2 File"));
        QVERIFY(!Editor.FindProfile(2));
    }

    void aSecondInstanceNeverWritesTheFile()
    {
        TProfileEditor &Editor = Start();
        // Set after Start so the database still loads normally. Save and Delete then report Ok,
        // but the bytes must not change.
        TAppState::Instance().SecondInstance = true;
        const QByteArray Before = FileBytes();
        TProfile &Fresh = Editor.Profile(Editor.CreateProfile({QStringLiteral("ORF")}).ProfNum, QStringLiteral("t"));
        Fresh.SetName(QStringLiteral("Olympus"));
        Fresh.SetAssignedKey(QLatin1Char('o'));
        TNewExtensionInput Input{QStringLiteral("KRA"), QStringLiteral("Krita"), int(etImage)};
        TProfileEditor::TCatalogItem Created;
        Editor.AddToCatalog(Input, Created);
        QVERIFY(Editor.Save().Ok());
        QVERIFY(Editor.Delete(Photos()).Ok());
        QCOMPARE(FileBytes(), Before);
        // Nothing was written, so the new profile still counts as unsaved.
        QVERIFY(Editor.HasUnsavedChanges(Fresh.ProfNum()));
        // Cleared here as well as in init.
        TAppState::Instance().SecondInstance = false;
    }
};

QTEST_GUILESS_MAIN(TestProfileEditor)
#include "tst_TProfileEditor.moc"
