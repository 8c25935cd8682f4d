/*
 * Tests how THistoryLog reads and writes its history next to the settings file in a temporary
 * folder. Session plays one program run: a fresh log loads from the settings path, adds failed
 * MOVE entries and saves at close. Between runs the tests check the file bytes, the backup of the
 * previous run, deletion when the log is off, a second instance that never writes, the line cap on
 * loading, encodings marked by a byte order mark, and damaged or unreadable files. init fixes the
 * clock, turns the log on, marks this instance as the first and removes files left by earlier
 * tests.
 */
#include "common/TAppState.h"
#include "common/TClock.h"
#include "common/TPreferences.h"
#include "fileops/THistoryLog.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

class TestHistoryFile : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole test object, so files survive from one test to the next; that is
    // why init and some tests remove them first.
    QTemporaryDir fDir;

    // The settings file itself is never created; only its path is used to derive the history and
    // backup names.
    QString Settings() const { return fDir.filePath(QStringLiteral("Tidymoor.ini")); }
    QString History() const { return fDir.filePath(QStringLiteral("Tidymoor.HISTLOG")); }
    QString Backup() const { return fDir.filePath(QStringLiteral("Tidymoor.HISTBKP")); }

    // A file that cannot be opened reads as "<missing>", so comparisons show the absence in their
    // output.
    static QByteArray Read(const QString &Name)
    {
        QFile File(Name);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
    }
    static void Write(const QString &Name, const QByteArray &Bytes)
    {
        QFile File(Name);
        QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Bytes);
    }

    // A run of the program: loads the history, adds entries, saves at close.
    QStringList Session(const QStringList &Entries)
    {
        // A new log object per run, so nothing carries over except what is on disk.
        THistoryLog Log;
        Log.LoadFile(Settings());
        for (const QString &Entry : Entries)
            Log.Add(Entry, QStringLiteral("MOVE"), false, QStringLiteral("reason"));
        Log.SaveFileAtClose(Settings());
        // Returns the in-memory lines after the save: loaded ones first, then this run's.
        return Log.Lines();
    }

private slots:
    void init()
    {
        // A fixed clock makes every composed line predictable.
        TClock::SetFixed(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
        TPreferences::Current().MaintainLog = true;
        TAppState::Instance().SecondInstance = false;
        QFile::remove(History());
        QFile::remove(Backup());
    }

    // The settings suffix is replaced, but a dot in a folder name is not taken as one:
    // "/data.d/settings" gives "/data.d/settings.HISTBKP".
    void filesLieBesideTheSettingsFile()
    {
        QCOMPARE(THistoryFile::HistoryFileName(QStringLiteral("/data/Tidymoor.ini")),
                 QStringLiteral("/data/Tidymoor.HISTLOG"));
        QCOMPARE(THistoryFile::BackupFileName(QStringLiteral("/data.d/settings")),
                 QStringLiteral("/data.d/settings.HISTBKP"));
    }

    // The first close writes UTF-8 with CRLF and makes no backup. The second close moves the first
    // file's bytes to the backup and writes the loaded line plus the new one.
    void eachCloseSavesTheLogAndKeepsTheRunBeforeAsBackup()
    {
        const QStringList First = Session({QStringLiteral("é one")});
        QCOMPARE(Read(History()), First.first().toUtf8() + "\r\n");
        QVERIFY(!QFile::exists(Backup()));
        const QByteArray FirstFile = Read(History());

        THistoryLog Reloaded;
        Reloaded.LoadFile(Settings());
        QCOMPARE(Reloaded.Lines(), First);
        // The entry was added with the error text "reason", but after reloading the text is empty
        // because it is not saved in the file.
        QCOMPARE(Reloaded.ErrorText(0), QString()); // error texts stay in the run

        const QStringList Second = Session({QStringLiteral("two")});
        QCOMPARE(Second.size(), 2);
        QCOMPARE(Read(Backup()), FirstFile);
        QCOMPARE(Read(History()), (Second.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    // With the log off, closing removes both files, and a later load with the log on reports no
    // error and finds no rows.
    void closingWithTheLogOffDeletesBothFiles()
    {
        Session({QStringLiteral("one")});
        Session({QStringLiteral("two")});
        QVERIFY(QFile::exists(Backup()));

        TPreferences::Current().MaintainLog = false;
        QCOMPARE(Session({}), QStringList());
        QVERIFY(!QFile::exists(History()));
        QVERIFY(!QFile::exists(Backup()));

        TPreferences::Current().MaintainLog = true;
        THistoryLog Next;
        QCOMPARE(Next.LoadFile(Settings()), QString());
        QCOMPARE(Next.rowCount(), 0);
    }

    // With the log off at load time, an existing history file is not read.
    void withTheLogOffAtStartNothingIsLoaded()
    {
        Write(History(), "old line\r\n");
        TPreferences::Current().MaintainLog = false;
        THistoryLog Log;
        Log.LoadFile(Settings());
        QCOMPARE(Log.rowCount(), 0);
    }

    // Each of the two MaintainLog settings is tried. With either one, a second instance must
    // neither rewrite nor delete the first instance's files.
    void aSecondInstanceNeverWritesOrDeletes()
    {
        Write(History(), "first instance's log\r\n");
        Write(Backup(), "first instance's backup\r\n");
        TAppState::Instance().SecondInstance = true;
        for (const bool Keep : {true, false}) {
            TPreferences::Current().MaintainLog = Keep;
            Session({QStringLiteral("second")});
            QCOMPARE(Read(History()), QByteArray("first instance's log\r\n"));
            QCOMPARE(Read(Backup()), QByteArray("first instance's backup\r\n"));
        }
    }

    void loadingKeepsTheLast500LinesBeforeThePresentOnes()
    {
        QByteArray Bytes;
        for (int I = 0; I < 700; ++I)
            Bytes += "line " + QByteArray::number(I) + (I % 2 ? "\n" : "\r");
        Bytes += "bell\x07 and escape\x1B\r\n";
        Write(History(), Bytes);

        THistoryLog Log;
        Log.Add(QStringLiteral("present"), QStringLiteral("------"), true, QString());
        Log.LoadFile(Settings());
        // The control characters are shown escaped, and the user is told so once.
        QCOMPARE(Log.rowCount(), THistoryLog::MaxLines + 1);
        QCOMPARE(Log.Lines().first(), QStringLiteral("line 202"));
        QCOMPARE(Log.Lines().at(498), QStringLiteral("bell\\x07 and escape\\x1B"));
        QVERIFY(Log.Lines().at(499).endsWith(QLatin1String(":present")));
        QVERIFY(Log.Lines().last().contains(QLatin1String("not text")));
    }

    void aByteOrderMarkKeepsItsEncoding_data()
    {
        QTest::addColumn<int>("Encoding");
        QTest::newRow("UTF-8") << int(QStringConverter::Utf8);
        QTest::newRow("UTF-16LE") << int(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16BE") << int(QStringConverter::Utf16BE);
    }

    // The file starts with a byte order mark in each encoding. The loaded line must decode
    // correctly, and the saved file must come back in the same encoding with its mark.
    void aByteOrderMarkKeepsItsEncoding()
    {
        QFETCH(int, Encoding);
        const auto Kind = QStringConverter::Encoding(Encoding);
        QStringEncoder Encoder(Kind, QStringConverter::Flag::WriteBom);
        const QByteArray Marked = Encoder.encode(QStringLiteral("Ünïcødé ✓\r\n"));
        Write(History(), Marked);

        const QStringList Lines = Session({QStringLiteral("new")});
        QCOMPARE(Lines.first(), QStringLiteral("Ünïcødé ✓"));
        // A fresh encoder, because a QStringEncoder writes the byte order mark only at the start
        // of its first output.
        QStringEncoder Expected(Kind, QStringConverter::Flag::WriteBom);
        QCOMPARE(Read(History()), QByteArray(Expected.encode(Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
    }

    // What the log cannot show as it is gets replaced on screen and in the file;
    // the user hears of it once, and the file as it was is kept.
    void aDamagedHistoryIsReportedOnceAndKept_data()
    {
        // One row breaks UTF-8 decoding and the other carries a control byte; each follows a good
        // line.
        QTest::addColumn<QByteArray>("Damaged");
        QTest::newRow("not UTF-8") << QByteArray("caf\xE9 au lait\r\n");
        QTest::newRow("control byte") << QByteArray("a\x10" "b\r\n");
    }

    // The damaged file is copied beside the history with a ".damaged-1" suffix and reported in one
    // "not text" line that names the copy. The next run finds that same report reloaded from the
    // saved history and makes no second copy. New damage then goes to ".damaged-2", leaving the
    // first copy untouched.
    void aDamagedHistoryIsReportedOnceAndKept()
    {
        QFETCH(QByteArray, Damaged);
        // Leftover copies are removed first, since the folder outlives each data row.
        const QString First = History() + QStringLiteral(".damaged-1");
        const QString Second = History() + QStringLiteral(".damaged-2");
        QFile::remove(First);
        QFile::remove(Second);
        Write(History(), QByteArray("fine\r\n") + Damaged);

        // Counts the report lines that name the given kept copy.
        const auto Reports = [&](const QStringList &Lines, const QString &Kept) {
            return Lines.filter(QStringLiteral("not text")).filter(Kept).size();
        };
        QCOMPARE(Reports(Session({}), First), 1);
        QCOMPARE(Read(First), QByteArray("fine\r\n") + Damaged);
        QCOMPARE(Reports(Session({}), First), 1); // the one line of the first run, not a new one
        QVERIFY(!QFileInfo::exists(Second));

        // A later damage is kept beside the first, never over it.
        Write(History(), QByteArray("later\r\n") + Damaged);
        QCOMPARE(Reports(Session({}), Second), 1);
        QCOMPARE(Read(First), QByteArray("fine\r\n") + Damaged);
        QCOMPARE(Read(Second), QByteArray("later\r\n") + Damaged);
    }

    // A folder at the history path exists but cannot be read as a file. Loading returns an error
    // and shows it as a single ERROR FAIL row whose error text is that message. The save at close
    // also returns an error and leaves the folder in place.
    void anUnreadableHistoryIsReportedAndKept()
    {
        QVERIFY(QDir().mkdir(History())); // exists, cannot be read as a file
        THistoryLog Log;
        const QString Error = Log.LoadFile(Settings());
        QVERIFY(!Error.isEmpty());
        QCOMPARE(Log.rowCount(), 1);
        QVERIFY(Log.Lines().first().contains(QLatin1String(":ERROR   :FAIL   :")));
        QCOMPARE(Log.ErrorText(0), Error);

        QVERIFY(!Log.SaveFileAtClose(Settings()).isEmpty());
        QVERIFY(QFileInfo(History()).isDir());
        // Removes the folder so that later tests find the path free.
        QVERIFY(QDir().rmdir(History()));
    }
};

QTEST_GUILESS_MAIN(TestHistoryFile)
#include "tst_THistoryFile.moc"
