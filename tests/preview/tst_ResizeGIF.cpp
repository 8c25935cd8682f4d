/*
 * Tests ResizeGIF, which fits a picture of the given size into an area, keeping its aspect ratio
 * and centring it. It returns the target rectangle, or no value when the width or height is zero.
 * Pictures are scaled up as well as down.
 */
#include "preview/ResizeGIF.h"

#include <QtTest>

class TestResizeGIF : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheAnimation_data()
    {
        QTest::addColumn<QSize>("Image");
        QTest::addColumn<QSize>("Area");
        QTest::addColumn<QRect>("Bounds");
        // Scale 0.5 gives 200 x 50, centred at y = (200 - 50) / 2 = 75.
        QTest::newRow("landscape") << QSize(400, 100) << QSize(200, 200) << QRect(0, 75, 200, 50);
        QTest::newRow("portrait") << QSize(100, 400) << QSize(200, 200) << QRect(75, 0, 50, 200);
        // The height limits the fit at scale 1, so 400 wide is centred at x = (1000 - 400) / 2 =
        // 300.
        QTest::newRow("landscape in a wide strip") << QSize(400, 100) << QSize(1000, 100) << QRect(300, 0, 400, 100);
        QTest::newRow("portrait in a tall strip") << QSize(100, 400) << QSize(100, 1000) << QRect(0, 300, 100, 400);
        // 50 x 50 is enlarged to the smaller side, 200, and centred at x = (300 - 200) / 2 = 50.
        QTest::newRow("square") << QSize(50, 50) << QSize(300, 200) << QRect(50, 0, 200, 200);
    }

    void fitsTheAnimation()
    {
        QFETCH(QSize, Image);
        QFETCH(QSize, Area);
        QFETCH(QRect, Bounds);
        QCOMPARE(ResizeGIF(Image, Area.width(), Area.height()), std::optional<QRect>(Bounds));
    }

    void leavesThePictureWithoutSizeAlone()
    {
        // A zero side gives std::nullopt instead of a rectangle.
        QVERIFY(!ResizeGIF(QSize(0, 100), 200, 200));
        QVERIFY(!ResizeGIF(QSize(100, 0), 200, 200));
    }
};

QTEST_GUILESS_MAIN(TestResizeGIF)
#include "tst_ResizeGIF.moc"
