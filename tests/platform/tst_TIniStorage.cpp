/*
 * Tests TIniStorage, an INI store that keeps a file's own bytes and rewrites only the lines it
 * changes. Each test makes a fresh numbered file in a shared temporary folder and binds a
 * TIniStorage to it with SetFileName. It then reads or writes through the store and calls Flush to
 * save. SetFileName and Flush return a result whose Ok and ErrorString are checked, and IsDirty
 * reports changes not yet written. The cases cover line endings, encodings, order of sections and
 * keys, case-sensitive names, values refused for breaking the format, typed reads and writes,
 * repeated entries, damaged files kept aside before the first write, and failures that must leave
 * the file untouched.
 */
#include "platform/TIniStorage.h"
#include "support/TTestTree.h"
#include "support/TWithoutFileRights.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestIniStorage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fDir;
    int fCount = 0;

    // Names files f1.ini, f2.ini and so on, so each test and each data row gets a name no other
    // has used.
    QString NewPath() { return fDir.filePath(QStringLiteral("f%1.ini").arg(++fCount)); }

    QString FileWith(const QByteArray &Bytes)
    {
        const QString Path = NewPath();
        TTestTree::Write(Path, Bytes);
        return Path;
    }

    // Rows that need a byte-order mark prepend it themselves, and the expected bytes are built the
    // same way.
    static QByteArray Utf16LE(const QString &Text)
    {
        return QStringEncoder(QStringConverter::Utf16LE).encode(Text);
    }

private slots:
    void writingBackChangesOnlyTheChangedLines_data()
    {
        QTest::addColumn<QByteArray>("Original");
        QTest::addColumn<QString>("Section");
        QTest::addColumn<QString>("Key");
        QTest::addColumn<QString>("OldValue");
        QTest::addColumn<QByteArray>("Expected"); // after the key is set to "new"

        // Each row sets one key in a file with its own quirk; Expected is the same file with only
        // that key's value replaced.
        QTest::newRow("plain")
            << QByteArray("[A]\nx=1\ny=2\n\n[B]\nz=3\n") << "A" << "y" << "2"
            << QByteArray("[A]\nx=1\ny=new\n\n[B]\nz=3\n");
        QTest::newRow("crlf, no final break")
            << QByteArray("[A]\r\nx=1\r\n[B]\r\nz=3") << "B" << "z" << "3"
            << QByteArray("[A]\r\nx=1\r\n[B]\r\nz=new");
        QTest::newRow("cr only (an old editor)")
            << QByteArray("[A]\rx=1\ry=2\r") << "A" << "y" << "2" << QByteArray("[A]\rx=1\ry=new\r");
        // Section and key names are found with their blanks trimmed ('[ A ]' as A, ' Key ' as
        // Key), but the value keeps its blanks. The rewritten line keeps the key's text up to and
        // including '=', and odd lines stay as they are.
        QTest::newRow("comments, blanks and odd lines")
            << QByteArray("; head\n\n[ A ]\n# note\ngarbage\n=orphan\n[unclosed\n Key = spaced \n\n")
            << "A" << "Key" << " spaced "
            << QByteArray("; head\n\n[ A ]\n# note\ngarbage\n=orphan\n[unclosed\n Key =new\n\n");
        // Only the first '=' splits key from value, and ';', '#' and brackets inside a value are
        // not comments.
        QTest::newRow("equals and brackets in values")
            << QByteArray("[P]\npath=/a=b/[c]/;d#\n") << "P" << "path" << "/a=b/[c]/;d#"
            << QByteArray("[P]\npath=new\n");
        QTest::newRow("utf-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBF[A]\nname=Gr\xC3\xBC\xC3\x9F" "e\n") << "A" << "name"
            << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e")
            << QByteArray("\xEF\xBB\xBF[A]\nname=new\n");
        QTest::newRow("utf-16le with byte-order mark")
            << QByteArray("\xFF\xFE") + Utf16LE(QString::fromUtf8("[A]\nk=\xC3\xA9\n")) << "A" << "k"
            << QString::fromUtf8("\xC3\xA9") << QByteArray("\xFF\xFE") + Utf16LE(QStringLiteral("[A]\nk=new\n"));
        // Lines that are not changed keep their bytes even when they are not valid UTF-8, as long
        // as nothing new needs more than one byte.
        QTest::newRow("not utf-8: bytes kept")
            << QByteArray("[A]\nold=caf\xE9\nk=1\n") << "A" << "k" << "1"
            << QByteArray("[A]\nold=caf\xE9\nk=new\n");
    }

    void writingBackChangesOnlyTheChangedLines()
    {
        QFETCH(QByteArray, Original);
        QFETCH(QString, Section);
        QFETCH(QString, Key);
        QFETCH(QString, OldValue);
        QFETCH(QByteArray, Expected);

        const QString Path = FileWith(Original);
        TIniStorage Ini;
        QVERIFY(Ini.SetFileName(Path).Ok());
        QCOMPARE(Ini.ReadString(Section, Key), OldValue);

        // Writing the same value back reproduces the file byte for byte.
        QVERIFY(Ini.WriteString(Section, Key, OldValue));
        // Writing an equal value still marks the store dirty; the byte-identical file then shows
        // that the rewrite touched nothing else.
        QVERIFY(Ini.IsDirty());
        QVERIFY(Ini.Flush().Ok());
        QVERIFY(!Ini.IsDirty());
        QCOMPARE(TTestTree::Read(Path), Original);

        QVERIFY(Ini.WriteString(Section, Key, QStringLiteral("new")));
        QVERIFY(Ini.Flush().Ok());
        QCOMPARE(TTestTree::Read(Path), Expected);
    }

    void sectionsAndKeysKeepTheirOrderAndNewOnesGoToTheEnd()
    {
        const QString Path = FileWith("[Z]\nb=1\na=2\n\n[Y]\nk=1\n");
        TIniStorage Ini;
        Ini.SetFileName(Path);
        // Z and Y each gain a key and X is a new section, so the file shows where new keys and new
        // sections are placed.
        Ini.WriteString(QStringLiteral("Z"), QStringLiteral("c"), QStringLiteral("3"));
        Ini.WriteString(QStringLiteral("X"), QStringLiteral("k"), QStringLiteral("4"));
        Ini.WriteString(QStringLiteral("Y"), QStringLiteral("j"), QStringLiteral("5"));
        QCOMPARE(Ini.Sections(), QStringList({"Z", "Y", "X"}));
        QCOMPARE(Ini.Keys(QStringLiteral("Z")), QStringList({"b", "a", "c"}));
        QVERIFY(Ini.Flush().Ok());
        // A new key stays with its section, before the blank separator line.
        QCOMPARE(TTestTree::Read(Path), QByteArray("[Z]\nb=1\na=2\nc=3\n\n[Y]\nk=1\nj=5\n\n[X]\nk=4\n"));

        // An erased section written again comes back at the end, blank line kept once.
        Ini.EraseSection(QStringLiteral("Y"));
        Ini.WriteString(QStringLiteral("Y"), QStringLiteral("k"), QStringLiteral("6"));
        QVERIFY(Ini.Flush().Ok());
        QCOMPARE(TTestTree::Read(Path), QByteArray("[Z]\nb=1\na=2\nc=3\n\n[X]\nk=4\n\n[Y]\nk=6\n"));
    }

    void namesAreCaseSensitiveAndValuesVerbatim()
    {
        const QString Path = NewPath();
        // Values with leading and trailing blanks, several '=', comment signs, braces, characters
        // outside the basic plane, and the empty string must all read back unchanged.
        const QStringList Values = {QStringLiteral(" lead and trail "), QStringLiteral("a=b==c"),
                                    QStringLiteral("x;y#z"), QStringLiteral("{eq}"),
                                    QString::fromUtf8("\xE2\x82\xAC \xF0\x9F\x98\x80"), QString()};
        {
            // This store is destroyed before the second one reads, so the values come back through
            // the file, not memory.
            TIniStorage Ini;
            Ini.SetFileName(Path);
            Ini.WriteString(QStringLiteral("Extensions"), QStringLiteral("K"), QStringLiteral("upper"));
            Ini.WriteString(QStringLiteral("extensions"), QStringLiteral("K"), QStringLiteral("lower"));
            Ini.WriteString(QStringLiteral("extensions"), QStringLiteral("k"), QStringLiteral("small"));
            for (int i = 0; i < Values.size(); ++i)
                Ini.WriteString(QStringLiteral("V"), QString::number(i), Values.at(i));
            QVERIFY(Ini.Flush().Ok());
        }
        TIniStorage Ini;
        Ini.SetFileName(Path);
        QCOMPARE(Ini.ReadString(QStringLiteral("Extensions"), QStringLiteral("K")), QStringLiteral("upper"));
        QCOMPARE(Ini.ReadString(QStringLiteral("extensions"), QStringLiteral("K")), QStringLiteral("lower"));
        QCOMPARE(Ini.ReadString(QStringLiteral("extensions"), QStringLiteral("k")), QStringLiteral("small"));
        // Names match only with the same case: 'Extensions' has no 'k', and 'EXTENSIONS' is no
        // section.
        QVERIFY(!Ini.ValueExists(QStringLiteral("Extensions"), QStringLiteral("k")));
        QVERIFY(!Ini.SectionExists(QStringLiteral("EXTENSIONS")));
        for (int i = 0; i < Values.size(); ++i)
            QCOMPARE(Ini.ReadString(QStringLiteral("V"), QString::number(i), QStringLiteral("absent")),
                     Values.at(i));
    }

    void writersRefuseWhatWouldBreakTheFormat_data()
    {
        QTest::addColumn<QString>("Section");
        QTest::addColumn<QString>("Key");
        QTest::addColumn<QString>("Value");
        // Line breaks and NUL in a value, and '=', blanks, a leading comment sign or emptiness in
        // a key or section name, would break the line format when written.
        QTest::newRow("line feed in value") << "S" << "k" << "a\nb";
        QTest::newRow("carriage return in value") << "S" << "k" << "a\rb";
        QTest::newRow("nul in value") << "S" << "k" << QString(QChar(0));
        QTest::newRow("equals in key") << "S" << "a=b" << "v";
        QTest::newRow("empty key") << "S" << "" << "v";
        QTest::newRow("blank-padded key") << "S" << " k" << "v";
        QTest::newRow("comment-like key") << "S" << ";k" << "v";
        QTest::newRow("bracket in section") << "S]" << "k" << "v";
        QTest::newRow("empty section") << "" << "k" << "v";
        QTest::newRow("line break in section") << "S\nT" << "k" << "v";
    }

    void writersRefuseWhatWouldBreakTheFormat()
    {
        QFETCH(QString, Section);
        QFETCH(QString, Key);
        QFETCH(QString, Value);
        TIniStorage Ini;
        Ini.SetFileName(NewPath());
        // A refused write leaves nothing behind: no dirty flag and no section made for it.
        QVERIFY(!Ini.WriteString(Section, Key, Value));
        QVERIFY(!Ini.IsDirty());
        QVERIFY(Ini.Sections().isEmpty());
    }

    void typedReads_data()
    {
        QTest::addColumn<QString>("Stored");
        QTest::addColumn<int>("Integer"); // default -7
        QTest::addColumn<int>("BoolWithDefaultTrue");
        QTest::addColumn<int>("BoolWithDefaultFalse");
        QTest::newRow("1") << "1" << 1 << 1 << 1;
        QTest::newRow("0") << "0" << 0 << 0 << 0;
        // Any nonzero integer reads as true, and yes, Y and True in any case do too. These words
        // give the integer default.
        QTest::newRow("-5") << "-5" << -5 << 1 << 1;
        QTest::newRow("yes") << "yes" << -7 << 1 << 1;
        QTest::newRow("Y") << "Y" << -7 << 1 << 1;
        QTest::newRow("True") << "True" << -7 << 1 << 1;
        QTest::newRow("no") << "no" << -7 << 0 << 0;
        QTest::newRow("FALSE") << "FALSE" << -7 << 0 << 0;
        QTest::newRow("padded") << " 42 " << 42 << 1 << 1;
        // Text that is neither a number nor one of the words, including the empty string, gives
        // the caller's default to both readers. ' 42 ' shows that blanks around a number are
        // ignored.
        QTest::newRow("junk") << "maybe" << -7 << 1 << 0;
        QTest::newRow("empty") << "" << -7 << 1 << 0;
    }

    void typedReads()
    {
        QFETCH(QString, Stored);
        QFETCH(int, Integer);
        QFETCH(int, BoolWithDefaultTrue);
        QFETCH(int, BoolWithDefaultFalse);
        TIniStorage Ini;
        Ini.SetFileName(NewPath());
        Ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), Stored);
        QCOMPARE(Ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), -7), Integer);
        QCOMPARE(int(Ini.ReadBool(QStringLiteral("S"), QStringLiteral("k"), true)), BoolWithDefaultTrue);
        QCOMPARE(int(Ini.ReadBool(QStringLiteral("S"), QStringLiteral("k"), false)), BoolWithDefaultFalse);
        // A missing key gives the default as well.
        QCOMPARE(int(Ini.ReadBool(QStringLiteral("S"), QStringLiteral("absent"), true)), 1);
    }

    void booleansAndIntegersAreWrittenAsNumbers()
    {
        const QString Path = NewPath();
        TIniStorage Ini;
        Ini.SetFileName(Path);
        Ini.WriteBool(QStringLiteral("S"), QStringLiteral("t"), true);
        Ini.WriteBool(QStringLiteral("S"), QStringLiteral("f"), false);
        Ini.WriteInteger(QStringLiteral("S"), QStringLiteral("i"), -12);
        QVERIFY(Ini.Flush().Ok());
        // true and false are stored as 1 and 0, in the order written.
        QCOMPARE(TTestTree::Read(Path), QByteArray("[S]\nt=1\nf=0\ni=-12\n"));
    }

    void repeatedSectionsAndKeys()
    {
        TIniStorage Ini;
        // When a section or key repeats, the first value counts and later keys join the first
        // section's list: A's keys are k and m, and k reads "first".
        Ini.SetFileName(FileWith("[A]\nk=first\n[B]\nb=1\n[A]\nk=second\nm=2\n"));
        QCOMPARE(Ini.Sections(), QStringList({"A", "B"}));
        QCOMPARE(Ini.Keys(QStringLiteral("A")), QStringList({"k", "m"}));
        QCOMPARE(Ini.ReadString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("first"));
        QCOMPARE(Ini.ReadString(QStringLiteral("A"), QStringLiteral("m")), QStringLiteral("2"));
        // Deleting a repeated key removes every copy, so no older value resurfaces.
        Ini.DeleteValue(QStringLiteral("A"), QStringLiteral("k"));
        QVERIFY(!Ini.ValueExists(QStringLiteral("A"), QStringLiteral("k")));
        QCOMPARE(Ini.ReadString(QStringLiteral("A"), QStringLiteral("m")), QStringLiteral("2"));
    }

    void deletingWhatIsAbsentChangesNothing()
    {
        TIniStorage Ini;
        Ini.SetFileName(FileWith("[A]\nk=1\n"));
        // A missing key, a missing section and a section differing only in case are all no-ops
        // that leave the store clean.
        Ini.DeleteValue(QStringLiteral("A"), QStringLiteral("x"));
        Ini.DeleteValue(QStringLiteral("Q"), QStringLiteral("k"));
        Ini.EraseSection(QStringLiteral("a"));
        QVERIFY(!Ini.IsDirty());
        Ini.EraseSection(QStringLiteral("A"));
        QVERIFY(Ini.IsDirty());
        QVERIFY(!Ini.SectionExists(QStringLiteral("A")));
    }

    void missingFileIsEmptyAndIsCreatedOnlyWhenSomethingChanged()
    {
        const QString Path = NewPath();
        TIniStorage Ini;
        QVERIFY(Ini.SetFileName(Path).Ok());
        QVERIFY(Ini.Sections().isEmpty());
        // Flushing with nothing changed does not create the missing file.
        QVERIFY(Ini.Flush().Ok());
        QVERIFY(!QFile::exists(Path));
        Ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QString::fromUtf8("\xC3\xA9"));
        QVERIFY(Ini.Flush().Ok());
        QCOMPARE(TTestTree::Read(Path), QByteArray("[A]\nk=\xC3\xA9\n")); // UTF-8, no mark
    }

    void aFileThatCannotBeReadIsNeverOverwritten()
    {
        // A folder in the file's place exists but cannot be read as a file.
        const QString Path = NewPath();
        QVERIFY(QDir().mkpath(Path));
        TIniStorage Ini;
        // Binding fails on the folder, and afterwards Flush refuses to write while the change
        // stays pending.
        QVERIFY(!Ini.SetFileName(Path).Ok());
        Ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
        QVERIFY(!Ini.Flush().Ok());
        QVERIFY(Ini.IsDirty());
        QVERIFY(QFileInfo(Path).isDir());
    }

    // A damaged file is kept aside before its first write, and only once.
    void aDamagedFileIsKeptAsideBeforeItIsWritten_data()
    {
        QTest::addColumn<QByteArray>("Original");
        QTest::addColumn<bool>("Damaged");
        // The explicit length keeps the NUL bytes, where a plain literal would stop.
        QTest::newRow("NUL bytes") << QByteArray("[A]\nk=1\n\0\0\0\n", 13) << true;
        QTest::newRow("control characters") << QByteArray("[A]\nk=\x01\x02\n") << true;
        QTest::newRow("UTF-16 without a mark") << Utf16LE(QStringLiteral("[A]\nk=1\n")) << true;
        // A file cut off inside a section name or key counts as damaged. A last line with no
        // break, unrecognised lines, a final comment, tabs and CR-only endings do not.
        QTest::newRow("cut in a section name") << QByteArray("[A]\nk=1\n[Sett") << true;
        QTest::newRow("cut in a key") << QByteArray("[A]\nk=1\nMaintainLo") << true;
        QTest::newRow("last key without a line break") << QByteArray("[A]\r\nk=1") << false;
        QTest::newRow("odd lines and a comment at the end") << QByteArray("[A]\ngarbage\nk=1\n; end") << false;
        QTest::newRow("tabs and CR only") << QByteArray("[A]\rk=\t1\r") << false;
    }
    void aDamagedFileIsKeptAsideBeforeItIsWritten()
    {
        QFETCH(QByteArray, Original);
        QFETCH(bool, Damaged);
        const QString Path = FileWith(Original);
        TIniStorage Ini;
        QVERIFY(Ini.SetFileName(Path).Ok());
        QCOMPARE(Ini.Damaged(), Damaged);
        QVERIFY(Ini.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("v")));
        QVERIFY(Ini.Flush().Ok());
        // A damaged file's original bytes are copied to the file name plus ".damaged-1" before the
        // first write; for a sound file no such copy is expected.
        QCOMPARE(TTestTree::Read(Path + QStringLiteral(".damaged-1")), Damaged ? Original : QByteArray("<missing>"));
        // Written again: the copy is not made twice.
        QVERIFY(Ini.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("w")));
        QVERIFY(Ini.Flush().Ok());
        QVERIFY(!QFileInfo::exists(Path + QStringLiteral(".damaged-2")));
        QString Kept;
        // Once the copy has been kept, KeepDamagedCopy succeeds with an empty name, so no second
        // copy is made.
        QVERIFY(Ini.KeepDamagedCopy(Kept).Ok());
        QVERIFY(Kept.isEmpty());
    }

    void aDamagedFileThatCannotBeKeptIsNeverWritten()
    {
        const QString Folder = fDir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(Folder));
        const QString Path = Folder + QStringLiteral("/x.ini");
        const QByteArray Original("[A]\nk=\x01\n");
        TTestTree::Write(Path, Original);
        TIniStorage Ini;
        QVERIFY(Ini.SetFileName(Path).Ok());
        QVERIFY(Ini.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("v")));
        // The read-only folder keeps the damaged copy from being made beside the file. Root
        // ignores the mode, so the flush is tried with those rights laid down, or the test is
        // skipped.
        QCOMPARE(chmod(QFile::encodeName(Folder).constData(), 0555), 0);
        {
            TWithoutFileRights AsUser;
            if (!AsUser.Dropped())
                QSKIP("cannot lay down root's rights here");
            QVERIFY(!Ini.Flush().Ok());
        }
        QCOMPARE(chmod(QFile::encodeName(Folder).constData(), 0755), 0);
        QVERIFY(!Ini.Flush().Ok()); // no copy was kept, so never
        // The file still holds its original bytes after both failed flushes.
        QCOMPARE(TTestTree::Read(Path), Original);
    }

    void aFailedWriteKeepsTheChangesPending()
    {
        TIniStorage Ini;
        // Flush does not make the missing folders. The error names the path, and the change stays
        // pending until the folder exists.
        const QString Path = fDir.filePath(QStringLiteral("no/such/folder/x.ini"));
        QVERIFY(Ini.SetFileName(Path).Ok());
        Ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
        QVERIFY(Ini.Flush().ErrorString().contains(Path));
        QVERIFY(Ini.IsDirty());
        QVERIFY(QDir().mkpath(QFileInfo(Path).path()));
        QVERIFY(Ini.Flush().Ok());
        QCOMPARE(TTestTree::Read(Path), QByteArray("[A]\nk=v\n"));
    }

    void rebindingWritesTheOldCopyAndTheSameNameChangesNothing()
    {
        const QString First = NewPath();
        const QString Second = FileWith("[B]\nk=2\n");
        TIniStorage Ini;
        Ini.SetFileName(First);
        Ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
        // Binding the same name again reloads nothing.
        QVERIFY(Ini.SetFileName(First).Ok());
        QVERIFY(Ini.IsDirty()); // unsaved change survives

        // Binding another name first writes the pending change to the old file, then loads the new
        // one clean.
        QVERIFY(Ini.SetFileName(Second).Ok());
        QCOMPARE(TTestTree::Read(First), QByteArray("[A]\nk=1\n"));
        QCOMPARE(Ini.Sections(), QStringList({"B"}));
        QVERIFY(!Ini.IsDirty());
    }

    void reloadDropsUnsavedChanges()
    {
        const QString Path = FileWith("[A]\nk=1\n");
        TIniStorage Ini;
        Ini.SetFileName(Path);
        Ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        // Reload rereads the file, dropping the unsaved value 2.
        QVERIFY(Ini.Reload().Ok());
        QCOMPARE(Ini.ReadString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
        QVERIFY(!Ini.IsDirty());
    }

    void aSingleByteFileTakingNewCharactersBecomesUtf8()
    {
        const QString Path = FileWith("[A]\nold=caf\xE9\n");
        TIniStorage Ini;
        Ini.SetFileName(Path);
        // The byte E9 in a file that is not UTF-8 reads as é.
        QCOMPARE(Ini.ReadString(QStringLiteral("A"), QStringLiteral("old")), QString::fromUtf8("caf\xC3\xA9"));
        Ini.WriteString(QStringLiteral("A"), QStringLiteral("new"), QString::fromUtf8("\xE2\x82\xAC"));
        QVERIFY(Ini.Flush().Ok());
        // Once a character the single-byte form cannot hold is added, the whole file is written as
        // UTF-8, so the old é becomes two bytes.
        QCOMPARE(TTestTree::Read(Path), QByteArray("[A]\nold=caf\xC3\xA9\nnew=\xE2\x82\xAC\n"));
    }
};

QTEST_GUILESS_MAIN(TestIniStorage)
#include "tst_TIniStorage.moc"
