/*
 * Tests the bounded reading of TStoredFile and the numbered copies that TKeptAside keeps, in a
 * temporary folder. The data-driven case builds one kind of entry per row at a name taken from the
 * row's Kind, reads it with a one-MiB limit, and checks Read's Ok flag, Exists flag, error text
 * and bytes. The other cases cover a file without read rights, the choice of the next free
 * numbered name by Keep, and the failure of Keep under a missing folder. Every case shares one
 * QTemporaryDir that lives as long as the test object, so rows and cases must not reuse a name.
 */
#include "platform/TKeptAside.h"
#include "platform/TStoredFile.h"
#include "support/TTestTree.h"
#include "support/TWithoutFileRights.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace TTestTree;

class TestStoredFile : public QObject
{
    Q_OBJECT

private:
    // One folder for all cases and rows, removed with the test object.
    QTemporaryDir fDir;

    QString Path(const QString &Name) const { return fDir.filePath(Name); }

private slots:
    // What stands at the name decides; nothing here may block or read without end.
    void readsOnlyRegularFilesWithinTheBound_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::addColumn<bool>("Ok");
        QTest::addColumn<bool>("Exists");
        QTest::addColumn<QString>("Reason"); // part of the error text
        QTest::newRow("regular file") << "file" << true << true << QString();
        QTest::newRow("link to a regular file") << "link to file" << true << true << QString();
        // A missing file is not an error: Ok is true and only Exists is false.
        QTest::newRow("missing") << "missing" << true << false << QString();
        // The link itself exists, so Exists is true, but reading through it fails with the
        // system's "No such file" text.
        QTest::newRow("dangling link") << "dangling" << false << true << "No such file";
        QTest::newRow("named pipe") << "pipe" << false << true << "pipe";
        // Reading /dev/zero would never end, so a link to a device must be refused, not followed.
        QTest::newRow("link to /dev/zero") << "device" << false << true << "device";
        QTest::newRow("folder") << "folder" << false << true << "folder";
        // The bound is inclusive: Limit + 1 bytes is refused, while exactly Limit bytes (the next
        // row) is read.
        QTest::newRow("over the bound") << "large" << false << true << "larger than";
        QTest::newRow("at the bound") << "at bound" << true << true << QString();
    }
    void readsOnlyRegularFilesWithinTheBound()
    {
        QFETCH(QString, Kind);
        QFETCH(bool, Ok);
        QFETCH(bool, Exists);
        QFETCH(QString, Reason);
        const QString Name = Path(Kind);
        const QByteArray Content("[A]\nx=1\n");
        // 1 << 20 is 1048576 bytes.
        constexpr qint64 Limit = 1 << 20;
        if (Kind == QLatin1String("file"))
            Write(Name, Content);
        else if (Kind == QLatin1String("link to file")) {
            Write(Name + QStringLiteral(".target"), Content);
            QVERIFY(QFile::link(Name + QStringLiteral(".target"), Name));
        } else if (Kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(Path(QStringLiteral("nowhere")), Name));
        else if (Kind == QLatin1String("pipe"))
            QCOMPARE(mkfifo(QFile::encodeName(Name).constData(), 0600), 0);
        else if (Kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), Name));
        else if (Kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(Name));
        else if (Kind == QLatin1String("large") || Kind == QLatin1String("at bound")) {
            // Opening WriteOnly creates the file, and resize gives it its length without writing
            // data, so the bound rows cost little disk.
            QFile Sparse(Name);
            QVERIFY(Sparse.open(QIODevice::WriteOnly)
                    && Sparse.resize(Kind == QLatin1String("large") ? Limit + 1 : Limit));
        }

        // The empty Reason of the passing rows is contained in any text, so the error check below
        // passes for them whatever the text.
        const TStoredFile::TContents Read = TStoredFile::Read(Name, Limit);
        QCOMPARE(Read.Result.Ok(), Ok);
        QCOMPARE(Read.Exists, Exists);
        QVERIFY2(Read.Result.ErrorString().contains(Reason), qPrintable(Read.Result.ErrorString()));
        if (!Ok) {
            // A refused read names the path and hands back no bytes.
            QVERIFY(Read.Result.ErrorString().contains(Name));
            QVERIFY(Read.Bytes.isEmpty());
        } else if (Kind.contains(QLatin1String("file"))) {
            QCOMPARE(Read.Bytes, Content);
        } else if (Kind == QLatin1String("at bound")) {
            // All Limit bytes come back; the sparse file reads as zeros.
            QCOMPARE(Read.Bytes.size(), Limit);
        }
    }

    void unreadableFileIsAnError()
    {
        const QString Name = Path(QStringLiteral("locked"));
        Write(Name, "secret");
        // Mode 0 takes away every right, but root ignores rights, hence the user switch below.
        QCOMPARE(chmod(QFile::encodeName(Name).constData(), 0), 0);
        TWithoutFileRights AsUser;
        // Where rights cannot be dropped the case is skipped, not failed.
        if (!AsUser.Dropped())
            QSKIP("cannot lay down root's rights here");
        // Uses Read's default limit.
        const TStoredFile::TContents Read = TStoredFile::Read(Name);
        QVERIFY(!Read.Result.Ok());
        QVERIFY(Read.Exists);
        QVERIFY2(Read.Result.ErrorString().contains(QStringLiteral("Permission denied")),
                 qPrintable(Read.Result.ErrorString()));
    }

    void keptCopiesAreNumberedAndNeverReplaced()
    {
        const QString Name = Path(QStringLiteral("history.log"));
        QString First;
        QString Second;
        // Nothing exists yet, so the first copy takes number 1.
        QVERIFY(TKeptAside::Keep(Name, "first damage", First).Ok());
        // Something of the user's at the next number is passed over, not replaced.
        Write(Name + QStringLiteral(".damaged-2"), "theirs");
        // Number 2 is taken, so this copy must skip to 3 and leave "theirs" as it was.
        QVERIFY(TKeptAside::Keep(Name, "second damage", Second).Ok());

        QCOMPARE(First, Name + QStringLiteral(".damaged-1"));
        QCOMPARE(Second, Name + QStringLiteral(".damaged-3"));
        QCOMPARE(TTestTree::Read(First), QByteArray("first damage"));
        QCOMPARE(TTestTree::Read(Name + QStringLiteral(".damaged-2")), QByteArray("theirs"));
        QCOMPARE(TTestTree::Read(Second), QByteArray("second damage"));
    }

    void keepingFailsWhereNothingCanBeWritten()
    {
        QString Kept;
        // Keep does not create the missing folders, so nothing can be written.
        const TResult Result = TKeptAside::Keep(Path(QStringLiteral("no/such/folder/file")), "x", Kept);
        QVERIFY(!Result.Ok());
        // Kept stays empty when Keep fails.
        QVERIFY(Kept.isEmpty());
        QVERIFY(Result.ErrorString().contains(QStringLiteral("no/such/folder/file")));
    }
};

QTEST_GUILESS_MAIN(TestStoredFile)
#include "tst_TStoredFile.moc"
