/*
 * Checks how TMusicBackdrop shows a picture path. An animated GIF goes to the GIF view, a WebP to
 * the WebP view and a PNG to the still view, and each result is reported by Shown or Failed with
 * the path. All pictures are written into one temporary folder held by the test object. A picture
 * that cannot be read brings back the built-in DefaultPicture in the still view. An animation runs
 * only between SetAnimating(true) and SetAnimating(false), and the built-in picture is drawn no
 * larger than the window that holds the backdrop.
 */
#include "preview/ui/TAnimationPanel.h"
#include "preview/ui/TMusicBackdrop.h"
#include "preview/ui/TPicturePanel.h"
#include "preview/ui/TPictureView.h"
#include "support/TTestTree.h"

#include <QImage>
#include <QMovie>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two 1x1 frames, red then blue, looping: the smallest real animation.
QByteArray TwoFrameGif()
{
    // Builds the bytes of one frame from a fixed block plus the pixel data passed in, ended by a
    // zero byte.
    const auto Frame = [](const char *Pixel) {
        return QByteArray::fromHex("21f904000a000000" "2c000000000100010000" "02") + QByteArray::fromHex(Pixel)
               + QByteArray(1, '\0');
    };
    // Puts the header, colour table and loop block before the two frames and the trailer after
    // them, so the result is a complete file that QMovie can load.
    return QByteArray("GIF89a") + QByteArray::fromHex("0100010080" "0000" "ff00000000ff") + QByteArray::fromHex("21ff0b")
           + "NETSCAPE2.0" + QByteArray::fromHex("0301000000") + Frame("024401") + Frame("024c01")
           + QByteArray::fromHex("3b");
}

} // namespace

class TestMusicBackdrop : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fDir;

    // Writes the raw Bytes under Name in the shared folder and returns the full path, so a test
    // can pass malformed data straight to the backdrop.
    QString Write(const QString &Name, const QByteArray &Bytes)
    {
        const QString Path = fDir.filePath(Name);
        TTestTree::Write(Path, Bytes);
        return Path;
    }

    QString WritePicture(const QString &Name, const char *Format)
    {
        QImage Picture(8, 8, QImage::Format_RGB32);
        Picture.fill(Qt::green);
        const QString Path = fDir.filePath(Name);
        // An empty path means the image writer could not save in Format, which the caller checks
        // before using the path.
        return Picture.save(Path, Format) ? Path : QString();
    }

private slots:
    void eachKindOfPictureShowsInItsOwnView()
    {
        TMusicBackdrop Backdrop;
        QSignalSpy Shown(&Backdrop, &TMusicBackdrop::Shown);
        // The upper-case extension checks that the view is chosen the same way whatever the case
        // of the extension.
        const QString Gif = Write(QStringLiteral("loop.GIF"), TwoFrameGif());
        const QString WebP = WritePicture(QStringLiteral("still.webp"), "WEBP");
        const QString Png = WritePicture(QStringLiteral("still.png"), "PNG");
        QVERIFY(!WebP.isEmpty() && !Png.isEmpty());
        const std::pair<QString, QWidget *> Cases[] = {
            {Gif, &Backdrop.GIF()}, {WebP, &Backdrop.WebP()}, {Png, &Backdrop.Still()}};
        for (const auto &[Path, View] : Cases) {
            Backdrop.Show(Path);
            // Show may finish later, so the test waits until the latest Shown carries this path
            // before it checks which view is in front.
            QTRY_VERIFY(!Shown.isEmpty() && Shown.last().value(0).toString() == Path);
            QCOMPARE(Backdrop.Showing(), View);
        }
        // Only the view that shows holds a picture.
        QVERIFY(!Backdrop.GIF().Movie() && !Backdrop.WebP().Movie());
    }

    void anAnimationRunsOnlyWhileThePlayerShows()
    {
        TMusicBackdrop Backdrop;
        Backdrop.Show(Write(QStringLiteral("loop.gif"), TwoFrameGif()));
        QTRY_VERIFY(Backdrop.GIF().Movie());
        QMovie *Movie = Backdrop.GIF().Movie();
        // A GIF that has just been loaded stays stopped until the player asks for animation.
        QCOMPARE(Movie->state(), QMovie::NotRunning);
        Backdrop.SetAnimating(true);
        QCOMPARE(Movie->state(), QMovie::Running);
        Backdrop.SetAnimating(false);
        // Turning animation off pauses the movie, so it can resume from the same frame rather than
        // stop.
        QCOMPARE(Movie->state(), QMovie::Paused);
        // A backdrop chosen while the player shows starts at once.
        Backdrop.SetAnimating(true);
        Backdrop.Show(Write(QStringLiteral("again.gif"), TwoFrameGif()));
        QTRY_VERIFY(Backdrop.GIF().Movie());
        QCOMPARE(Backdrop.GIF().Movie()->state(), QMovie::Running);
    }

    void aPictureThatCannotBeReadFailsAndTheBuiltInOneReturns()
    {
        TMusicBackdrop Backdrop;
        QSignalSpy Failed(&Backdrop, &TMusicBackdrop::Failed);
        const std::pair<QString, QByteArray> Broken[] = {
            {QStringLiteral("broken.png"), "not a picture"}, {QStringLiteral("broken.gif"), "GIF89a"}};
        for (const auto &[Name, Bytes] : Broken) {
            const QString Path = Write(Name, Bytes);
            Backdrop.Show(Path);
            // Each failure must name its own path, so the last Failed signal is compared with the
            // path just shown.
            QTRY_VERIFY(!Failed.isEmpty() && Failed.last().value(0).toString() == Path);
            QCOMPARE(Backdrop.Showing(), static_cast<QWidget *>(&Backdrop.Still()));
            QCOMPARE(Backdrop.Still().Path(), TMusicBackdrop::DefaultPicture);
        }
        // The fallback picture is drawn later, so the test waits until the still view holds a
        // frame.
        QTRY_VERIFY(!Backdrop.Still().View()->Frame().isNull());
    }

    // The built-in backdrop is a drawing: scaled to the largest screen while the
    // player is hidden, it held megabytes from the start.
    void aHiddenBackdropIsDrawnNoLargerThanItsWindow()
    {
        QWidget Window;
        Window.resize(400, 300);
        auto *Backdrop = new TMusicBackdrop(&Window);
        Backdrop->hide();
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
        Backdrop->Show(TMusicBackdrop::DefaultPicture);
        QTRY_VERIFY(!Backdrop->Still().View()->Frame().isNull());
        // The drawn frame is in device pixels, so the window size is scaled by the device pixel
        // ratio before the two are compared.
        const QSize Bound = Window.size() * Window.devicePixelRatioF();
        const QSize Drawn = Backdrop->Still().View()->Frame().size();
        QVERIFY2(Drawn.width() <= Bound.width() && Drawn.height() <= Bound.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(Drawn.width()).arg(Drawn.height())));
    }
};

QTEST_MAIN(TestMusicBackdrop)
#include "tst_TMusicBackdrop.moc"
