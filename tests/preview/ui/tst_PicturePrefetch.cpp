/*
 * Drives TPreviewDispatcher over a visible TPreviewPanels to check that the picture panel's
 * prefetcher decodes neighbouring pictures ahead. A step onto a prefetched file must show it
 * without another decode. The tests count decodes on both the loader and the prefetcher. They
 * check that a changed file is decoded again, that drops and a cleared preview leave the cache
 * empty, that a decode still running is taken over, and that HEIF photos are prefetched too. Each
 * test starts from a cleared preview and an empty cache, and shows one picture before it
 * prefetches.
 */
#include "preview/decoders/TPhotoFormats.h"
#include "preview/ui/TPicturePanel.h"
#include "preview/ui/TPictureView.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewPanels.h"
#include "support/TFakePreviewShell.h"
#include "support/TTestPhotos.h"
#include "support/TTestPictures.h"
#include "support/TTestTree.h"

#include <QTemporaryDir>
#include <QtTest>

// Browsing a folder of photos: the neighbours of the picture shown decode ahead,
// and a step onto one shows it without a decode of its own.
class TestPicturePrefetch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without this connection the panel for a preview is never brought to the front.
        connect(&fDispatcher, &TPreviewDispatcher::PanelWanted, &fPanels, &TPreviewPanels::BringToFront);
        // Extensions arrive upper-case. Only JPG is a picture and TXT is text, so any other file
        // has no type.
        fShell.TypeOf = [](const QString &Ext) {
            return Ext == QLatin1String("JPG") ? etImage : Ext == QLatin1String("TXT") ? etText : etNotSet;
        };
        fPanels.resize(600, 400);
        fPanels.show();
        // Waits until the window can paint before anything is previewed.
        QVERIFY(QTest::qWaitForWindowExposed(&fPanels));
    }

    void init()
    {
        // Clearing the preview and dropping the cache keeps each test from seeing pictures decoded
        // by an earlier one.
        fDispatcher.ClearThePreview(true);
        Picture().DropPrefetched();
    }

    void aStepOntoAPrefetchedNeighbourShowsAtOnce()
    {
        Write("a.jpg", 300, 200);
        Write("b.jpg", 200, 300);
        TTestTree::Write(File("notes.txt"), "words");
        ShowAndWait(File("a.jpg"));

        fDispatcher.PrefetchPictures({File("b.jpg"), File("notes.txt")});
        QTRY_VERIFY(Picture().Prefetcher().Cache().Contains(File("b.jpg")));
        QCOMPARE(Picture().Prefetcher().Cache().Count(), 1); // the text is no picture
        // The sum of both decoders' counts. It must not grow when stepping onto a picture already
        // in the cache.
        const int DecodesBefore = Picture().Loader().DecodesRun() + Picture().Prefetcher().DecodesRun();

        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(File("b.jpg"), -1, false);
        // The spy is checked without waiting, so the cached picture must have been shown
        // synchronously.
        QCOMPARE(Previewed.count(), 1); // shown before the call returned
        QCOMPARE(Shown().size(), QSize(200, 300));
        QTest::qWait(100);
        QCOMPARE(Picture().Loader().DecodesRun() + Picture().Prefetcher().DecodesRun(), DecodesBefore);
    }

    void aFileChangedSinceItsPrefetchIsDecodedAgain()
    {
        Write("a.jpg", 300, 200);
        Write("b.jpg", 200, 300);
        ShowAndWait(File("a.jpg"));
        fDispatcher.PrefetchPictures({File("b.jpg")});
        QTRY_VERIFY(Picture().Prefetcher().Cache().Contains(File("b.jpg")));

        // Rewriting the file with other dimensions must make the cached decode stale, so it is not
        // shown.
        Write("b.jpg", 120, 80);
        ShowAndWait(File("b.jpg"));
        QCOMPARE(Shown().size(), QSize(120, 80));
    }

    void anotherFolderDropsWhatWasDecodedAhead()
    {
        Write("a.jpg", 300, 200);
        Write("b.jpg", 200, 300);
        ShowAndWait(File("a.jpg"));
        fDispatcher.PrefetchPictures({File("b.jpg")});
        QTRY_VERIFY(Picture().Prefetcher().Cache().Count() == 1);
        Picture().DropPrefetched();
        QCOMPARE(Picture().Prefetcher().Cache().Count(), 0);
        // Nothing is decoded ahead while no picture shows.
        fDispatcher.ClearThePreview(true);
        fDispatcher.PrefetchPictures({File("b.jpg")});
        QTest::qWait(200);
        QCOMPARE(Picture().Prefetcher().Cache().Count(), 0);
    }

    void aStepOntoAPictureStillDecodingAheadTakesThatDecode()
    {
        Write("a.jpg", 300, 200);
        Write("big.jpg", 4000, 3000);
        ShowAndWait(File("a.jpg"));
        fDispatcher.PrefetchPictures({File("big.jpg")});
        // The picture is large, so its decode is still running when the step onto it happens.
        QVERIFY(Picture().Prefetcher().IsPending(File("big.jpg")));
        const int LoaderDecodes = Picture().Loader().DecodesRun();
        ShowAndWait(File("big.jpg"));
        // The loader did not decode again: the pending prefetch decode supplied the picture.
        QCOMPARE(Picture().Loader().DecodesRun(), LoaderDecodes);
        QVERIFY(!Shown().isNull());
    }

    void photosOfTodayArePrefetchedToo()
    {
        if (!TPhotoFormats::IsAvailable(TPhotoFormat::Heif))
            QSKIP("this build reads no HEIF");
        Write("a.jpg", 300, 200);
        TTestTree::Write(File("b.heic"), TTestPhotos::Heif(TTestPhotos::ThreeParts(64, 48), false));
        ShowAndWait(File("a.jpg"));
        fDispatcher.PrefetchPictures({File("b.heic")});
        QTRY_VERIFY(Picture().Prefetcher().Cache().Contains(File("b.heic")));
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(File("b.heic"), -1, false);
        QCOMPARE(Previewed.count(), 1);
        // The pixel must come from the decoded photo's first part, not from an earlier picture.
        QCOMPARE(TTestPhotos::PartOf(Shown().pixel(10, 10)), 'r');
    }

private:
    void Write(const char *Name, int Width, int Height)
    {
        // Each picture is a JPEG with a red half and a blue half in the given size, so a test can
        // tell pictures apart by their size.
        TTestTree::Write(File(Name), TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(Width, Height)));
    }

    void ShowAndWait(const QString &Path)
    {
        // The spy exists before the call, so a synchronous Previewed is caught too.
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(Path, -1, false);
        // Each Previewed carries just the path, so only the requested file counts.
        QTRY_VERIFY(Previewed.contains({Path}));
    }

    QString File(const char *Name) const { return fFolder.filePath(QLatin1String(Name)); }
    TPicturePanel &Picture() const { return fDispatcher.Picture(); }
    QImage Shown() const { return fDispatcher.Picture().View()->Frame(); }

    QTemporaryDir fFolder;
    TPreviewPanels fPanels;
    TFakePreviewShell fShell;
    // Declared after fPanels and fShell, so both exist before the dispatcher is built from them.
    TPreviewDispatcher fDispatcher{fPanels, fShell};
};

QTEST_MAIN(TestPicturePrefetch)
#include "tst_PicturePrefetch.moc"
