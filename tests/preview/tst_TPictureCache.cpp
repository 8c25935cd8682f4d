/*
 * Checks TPictureCache, which keeps decoded pictures by file path, together with the area each was
 * decoded for and a stamp of the file taken at the time. Find serves an entry only while the
 * file's stamp still matches and the wanted area fits inside the stored one. A miss of either kind
 * removes the entry. Put evicts the entry used longest ago until the total stays within the byte
 * budget. init rewrites the sample files in one temporary folder before every test.
 */
#include "preview/TPictureCache.h"
#include "support/TTestTree.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A gray picture whose full size is its own size, with no error.
TDecodedPicture Picture(int Width, int Height)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::gray);
    return {Image, Image.size(), QString()};
}

} // namespace

class TestTPictureCache : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before each test, so a file that one test changed or removed is back, with the
        // same contents, for the next.
        for (const char *Name : {"a.jpg", "b.jpg", "c.jpg"})
            TTestTree::Write(Path(Name), "picture");
    }

    void servesAreasWithinTheOneItWasDecodedFor()
    {
        TPictureCache Cache;
        Cache.Put(Path("a.jpg"), QSize(800, 600), Picture(800, 600), TPictureCache::StampOf(Path("a.jpg")));
        QVERIFY(Cache.Find(Path("a.jpg"), QSize(640, 480)));
        QVERIFY(Cache.Find(Path("a.jpg"), QSize(800, 600)));
        QVERIFY(!Cache.Find(Path("b.jpg"), QSize(800, 600)));
        // Larger than the cached size: decoded again, and the small one goes.
        QVERIFY(!Cache.Find(Path("a.jpg"), QSize(1000, 600)));
        QCOMPARE(Cache.Count(), 0);

        Cache.Put(Path("b.jpg"), QSize(), Picture(100, 50), TPictureCache::StampOf(Path("b.jpg")));
        QVERIFY(Cache.Find(Path("b.jpg"), QSize(4000, 4000))); // a full-size decode serves any area
    }

    void aFileChangedOnDiskIsNotServed()
    {
        TPictureCache Cache;
        Cache.Put(Path("a.jpg"), QSize(800, 600), Picture(80, 60), TPictureCache::StampOf(Path("a.jpg")));
        // New contents of a different length give a new stamp, so the stored picture no longer
        // matches the file.
        TTestTree::Write(Path("a.jpg"), "another picture");
        QVERIFY(!Cache.Find(Path("a.jpg"), QSize(800, 600)));
        QCOMPARE(Cache.Bytes(), 0);

        Cache.Put(Path("b.jpg"), QSize(800, 600), Picture(80, 60), TPictureCache::StampOf(Path("b.jpg")));
        QFile::remove(Path("b.jpg"));
        QVERIFY(!Cache.Find(Path("b.jpg"), QSize(800, 600)));
        // A picture of a file that could not be looked at is not kept.
        Cache.Put(Path("gone.jpg"), QSize(800, 600), Picture(80, 60), TPictureCache::StampOf(Path("gone.jpg")));
        QCOMPARE(Cache.Count(), 0);
    }

    void memoryStaysWithinTheBoundWhileBrowsingAThousandLargePictures()
    {
        TPictureCache Cache;
        // Every put reuses a.jpg's stamp; the /photos paths are only keys and need not exist.
        const std::optional<TFileStamp> Stamp = TPictureCache::StampOf(Path("a.jpg"));
        const TDecodedPicture Large = Picture(4000, 3000); // 48 MB each
        qint64 Highest = 0;
        for (int i = 0; i < 1000; ++i) {
            Cache.Put(QStringLiteral("/photos/%1.jpg").arg(i), QSize(4000, 3000), Large, Stamp);
            Highest = qMax(Highest, Cache.Bytes());
        }
        QVERIFY(Highest <= TPictureCache::DefaultBudget);
        // At 48,000,000 bytes each, five pictures (240,000,000 bytes) are what the default budget
        // keeps, and they are the five newest, 995 to 999.
        QCOMPARE(Cache.Count(), 5);
        QCOMPARE(Cache.Bytes(), 5 * Large.Image.sizeInBytes());
        QVERIFY(Cache.Contains(QStringLiteral("/photos/999.jpg")));
        QVERIFY(!Cache.Contains(QStringLiteral("/photos/994.jpg")));

        TPictureCache Small(100);
        Small.Put(Path("a.jpg"), QSize(), Picture(10, 10), Stamp); // 400 bytes: more than the whole budget
        QCOMPARE(Small.Count(), 0);
    }

    void theOneUsedLongestAgoGoesFirst()
    {
        const TDecodedPicture Each = Picture(100, 100);
        // The budget holds exactly two 100x100 pictures of 40,000 bytes each.
        TPictureCache Cache(2 * Each.Image.sizeInBytes());
        for (const char *Name : {"a.jpg", "b.jpg"})
            Cache.Put(Path(Name), QSize(), Each, TPictureCache::StampOf(Path(Name)));
        // Finding a marks it as used, so b becomes the one used longest ago and is the one that c
        // pushes out.
        QVERIFY(Cache.Find(Path("a.jpg"), QSize(100, 100)));
        Cache.Put(Path("c.jpg"), QSize(), Each, TPictureCache::StampOf(Path("c.jpg")));
        QVERIFY(Cache.Contains(Path("a.jpg")));
        QVERIFY(!Cache.Contains(Path("b.jpg")));
        // The same file again replaces its entry rather than adding a second one.
        Cache.Put(Path("c.jpg"), QSize(), Each, TPictureCache::StampOf(Path("c.jpg")));
        QCOMPARE(Cache.Count(), 2);
        QCOMPARE(Cache.Bytes(), 2 * Each.Image.sizeInBytes());
    }

    void dropsWhatIsTooSmallForAGrownPanel()
    {
        TPictureCache Cache;
        Cache.Put(Path("a.jpg"), QSize(400, 300), Picture(40, 30), TPictureCache::StampOf(Path("a.jpg")));
        Cache.Put(Path("b.jpg"), QSize(1600, 1200), Picture(40, 30), TPictureCache::StampOf(Path("b.jpg")));
        // Entries are judged by the area they were decoded for, not by their image size: both
        // images are 40x30, but only a was decoded for an area below 800x600.
        Cache.DropSmallerThan(QSize(800, 600));
        QVERIFY(!Cache.Contains(Path("a.jpg")));
        QVERIFY(Cache.Contains(Path("b.jpg")));
    }

private:
    QString Path(const char *Name) const { return fFolder.filePath(QLatin1String(Name)); }

    // One temporary folder serves the whole test object and is removed when the object is
    // destroyed.
    QTemporaryDir fFolder;
};

QTEST_GUILESS_MAIN(TestTPictureCache)
#include "tst_TPictureCache.moc"
