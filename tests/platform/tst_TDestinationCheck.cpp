/*
 * Tests TDestinationCheck, which tells whether a folder path can take files and otherwise returns
 * a readable reason. Instead of the real mount table, Places builds a TMountPlaces with these
 * parts: the test folder's device mounted at '/' and optionally at named subfolders; 'media' and
 * 'run-media' as removable roots; and 'backup' as an fstab mount point. initTestCase lays out the
 * tree once for all rows. One test mounts a real tmpfs to watch a drive vanish, and one parses
 * fstab text.
 */
#include "platform/TDestinationCheck.h"
#include "support/TTestMount.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using TPlaces = TDestinationCheck::TMountPlaces;

namespace {

// Returns the device number of Path, so every fake mount entry lies on the same device as the test
// tree.
dev_t DeviceOf(const QString &Path)
{
    struct stat Status = {};
    stat(QFile::encodeName(Path).constData(), &Status);
    return Status.st_dev;
}

} // namespace

class TestDestinationCheck : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fDir;

    QString Path(const QString &Name) const { return fDir.filePath(Name); }

    // "media" and "run-media" stand for the drive folders; "backup" is listed
    // in fstab. Only the root of the test's disk is mounted, unless Mounted names more.
    TPlaces Places(const QStringList &Mounted = {}) const
    {
        TPlaces Result;
        Result.Mounts.Add(DeviceOf(fDir.path()), QStringLiteral("/"));
        for (const QString &Name : Mounted)
            Result.Mounts.Add(DeviceOf(fDir.path()), Path(Name));
        Result.RemovableRoots = {Path(QStringLiteral("media")), Path(QStringLiteral("run-media"))};
        Result.FstabMountPoints = {Path(QStringLiteral("backup"))};
        return Result;
    }

private slots:
    void initTestCase()
    {
        TTestTree::Lay(fDir.path(),
                       {QStringLiteral("home/Photos/"), QStringLiteral("home/notes.txt=x"),
                        QStringLiteral("media/user/"), QStringLiteral("media/disk/"),
                        QStringLiteral("media/user/Own/Archive/"), QStringLiteral("backup/")});
    }

    void refusesWhatCannotTakeFiles_data()
    {
        QTest::addColumn<QString>("Folder"); // "@" stands for the test's folder
        QTest::addColumn<QStringList>("Mounted");
        QTest::addColumn<QString>("Reason"); // part of the text; empty: files may go there

        const QString NotHere = QStringLiteral("is not a folder on this computer");
        const QString NotMounted = QStringLiteral("on a drive that is not mounted");
        const QString AFile = QStringLiteral("is a file, not a folder");
        // A drive letter, a relative path and a backslash inside an absolute path all count as not
        // a folder on this computer.
        QTest::newRow("drive letter") << "Z:\\Photos\\2019" << QStringList() << NotHere;
        QTest::newRow("relative") << "Photos/2019" << QStringList() << NotHere;
        QTest::newRow("absolute with a backslash") << "@/home/Photos\\2019" << QStringList() << NotHere;
        QTest::newRow("existing folder") << "@/home/Photos" << QStringList() << QString();
        // A folder that does not exist yet is accepted when the disk it would go on is present.
        QTest::newRow("missing folder on a present disk") << "@/home/Photos/2019/May" << QStringList() << QString();
        QTest::newRow("names a file") << "@/home/notes.txt" << QStringList() << AFile;
        QTest::newRow("below a file") << "@/home/notes.txt/2019" << QStringList() << AFile;
        // Below a removable root, a missing folder or an existing but unmounted one reads as an
        // unmounted drive. An existing folder deeper down, such as 'Own/Archive', is accepted.
        QTest::newRow("drive folder missing") << "@/media/nosuchdisk/Photos" << QStringList() << NotMounted;
        QTest::newRow("user's drive folder missing") << "@/media/user/DISK/Photos" << QStringList() << NotMounted;
        QTest::newRow("drive root missing entirely") << "@/run-media/user/DISK" << QStringList() << NotMounted;
        QTest::newRow("empty mount point") << "@/media/disk/Photos" << QStringList() << NotMounted;
        QTest::newRow("mounted drive") << "@/media/disk/Photos" << QStringList{"media/disk"} << QString();
        QTest::newRow("own folder below the drive folders")
            << "@/media/user/Own/Archive/New" << QStringList() << QString();
        QTest::newRow("fstab mount point absent") << "@/backup/Photos" << QStringList() << NotMounted;
        // The fstab mount point itself is refused too while no mount entry covers it.
        QTest::newRow("fstab mount point itself") << "@/backup" << QStringList() << NotMounted;
        QTest::newRow("fstab mount point present") << "@/backup/Photos" << QStringList{"backup"} << QString();
    }
    void refusesWhatCannotTakeFiles()
    {
        QFETCH(QString, Folder);
        QFETCH(QStringList, Mounted);
        QFETCH(QString, Reason);
        // '@' is replaced by the temporary folder, so the rows do not depend on where it was made.
        Folder.replace(QLatin1Char('@'), fDir.path());
        const QString Problem = TDestinationCheck::Problem(Folder, Places(Mounted));
        if (Reason.isEmpty())
            QCOMPARE(Problem, QString());
        else
            QVERIFY2(Problem.contains(Reason), qPrintable(Problem));
        // IsLocalPath is false for exactly the rows whose reason is "not a folder on this
        // computer".
        QCOMPARE(TDestinationCheck::IsLocalPath(Folder), !Reason.contains(QStringLiteral("not a folder on this")));
        // A folder of this computer may hold a backslash in its name.
        if (Folder.startsWith(QLatin1Char('/')))
            QCOMPARE(TDestinationCheck::PlaceProblem(Folder, Places(Mounted)).isEmpty(),
                     Reason.isEmpty() || Folder.contains(QLatin1Char('\\')));
        // Nothing is made while looking.
        QVERIFY(!QFileInfo::exists(Path(QStringLiteral("media/nosuchdisk"))));
    }

    void aDriveThatGoesIsNoLongerADestination()
    {
        const QString Drive = Path(QStringLiteral("scratch-media/stick"));
        QVERIFY(QDir().mkpath(Drive));
        TPlaces Places;
        Places.RemovableRoots = {Path(QStringLiteral("scratch-media"))};
        {
            // The block bounds the mount's lifetime; the check after the block expects the same
            // drive to read as not mounted.
            const TTestMount Mount = TTestMount::Tmpfs(Drive);
            if (!Mount.IsMounted())
                QSKIP(TTestMount::SkipReason());
            // The table is read from the system after the mount and again after the block, so each
            // check sees the current mounts.
            Places.Mounts = TMountTable::FromSystem();
            QCOMPARE(TDestinationCheck::Problem(Drive + QStringLiteral("/Photos"), Places), QString());
        }
        Places.Mounts = TMountTable::FromSystem();
        QVERIFY(TDestinationCheck::Problem(Drive + QStringLiteral("/Photos"), Places)
                    .contains(QStringLiteral("not mounted")));
    }

    void fstabListsItsMountPoints()
    {
        // The comment, the root and swap entries and the one-field line give nothing. The leading
        // tab is skipped and the escaped '\040' becomes a space in "/mnt/My Share".
        const QByteArray Fstab = "# comment\n"
                                 "UUID=1 /               ext4  errors=remount-ro 0 1\n"
                                 "UUID=2 none            swap  sw 0 0\n"
                                 "/dev/sr0 /media/cdrom0 udf,iso9660 user,noauto 0 0\n"
                                 "\t//nas/share  /mnt/My\\040Share  cifs  noauto 0 0\n"
                                 "broken-line\n";
        QCOMPARE(TDestinationCheck::FstabMountPoints(Fstab),
                 (QStringList{QStringLiteral("/media/cdrom0"), QStringLiteral("/mnt/My Share")}));
    }
};

QTEST_GUILESS_MAIN(TestDestinationCheck)
#include "tst_TDestinationCheck.moc"
