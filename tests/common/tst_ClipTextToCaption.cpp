/*
 * Tests how long texts are clipped to fit a caption a given number of letters wide, how that width
 * is measured from a font, and how sizes are scaled by the DPI factor. ClipTextToCaption trims
 * blanks first, counts whole characters, so surrogate pairs and combining marks are never split,
 * and doubles each ampersand so it shows instead of marking a shortcut. In the rows, AtEnd keeps
 * Columns minus 4 characters before "...", while InMiddle keeps (Columns minus 3) halved on each
 * side; widths below the room for "..." give "..." alone. ScaleDimension is checked both with an
 * explicit factor and with the factor held in TAppState.
 */
#include "common/ClipTextToCaption.h"
#include "common/ScaleDimension.h"
#include "common/TAppState.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QtTest>

// Lets TClipMode be used as a data column in the table tests.
Q_DECLARE_METATYPE(TClipMode)

namespace {

// 60 distinct-looking characters, so that a wrong slice shows in the comparison.
const QString Sixty = QStringLiteral("/home/user/Pictures/Holidays/2025/Summer/Beach/Day-One/Raw/a");

// Repeats a piece Count times, used to build strings of multi-unit characters.
QString Repeat(const QString &Piece, int Count)
{
    return Piece.repeated(Count);
}

} // namespace

class TestClipTextToCaption : public QObject
{
    Q_OBJECT

private slots:
    void clipsToColumns_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<int>("Columns");
        QTest::addColumn<TClipMode>("Mode");
        QTest::addColumn<QString>("Caption");

        // Guards the slicing in the rows below, which assume exactly 60 characters.
        QCOMPARE(Sixty.size(), 60);
        // A button 30 letters wide keeps one letter free: 29 columns.
        QTest::newRow("long path, middle") << Sixty << 29 << TClipMode::InMiddle
                                           << Sixty.left(13) + "..." + Sixty.right(13);
        QTest::newRow("long name, end") << Sixty << 29 << TClipMode::AtEnd
                                        << Sixty.left(25) + "...";
        QTest::newRow("fits, only trimmed") << QStringLiteral("  Holidays \t") << 29 << TClipMode::AtEnd
                                            << QStringLiteral("Holidays");
        QTest::newRow("exactly fits") << Sixty.left(29) << 29 << TClipMode::InMiddle
                                      << Sixty.left(29);
        QTest::newRow("blank") << QStringLiteral(" \t ") << 29 << TClipMode::AtEnd << QStringLiteral("");
        // The ampersand is doubled after clipping: in the 12-column row, "Tom & Je" (8 letters, 12
        // - 4) is kept and only then becomes "Tom && Je".
        QTest::newRow("ampersand shown") << QStringLiteral("A & B") << 29 << TClipMode::AtEnd << QStringLiteral("A && B");
        QTest::newRow("ampersand in kept part") << QStringLiteral("Tom & Jerry & Friends") << 12
                                                << TClipMode::AtEnd << QStringLiteral("Tom && Je...");
        QTest::newRow("trimmed before clipping") << QStringLiteral("   ") + Sixty << 29 << TClipMode::AtEnd
                                                 << Sixty.left(25) + "...";
        // Narrow buttons: never a negative slice.
        QTest::newRow("no room, end") << Sixty << 0 << TClipMode::AtEnd << QStringLiteral("...");
        QTest::newRow("negative, end") << Sixty << -1 << TClipMode::AtEnd << QStringLiteral("...");
        QTest::newRow("three, end") << Sixty << 3 << TClipMode::AtEnd << QStringLiteral("...");
        QTest::newRow("negative, middle") << Sixty << -1 << TClipMode::InMiddle << QStringLiteral("...");
        QTest::newRow("two, middle") << Sixty << 2 << TClipMode::InMiddle << QStringLiteral("...");
        // Six columns in the middle: (6 - 3) / 2 = 1 letter each side, giving "/" and "a" around
        // "...".
        QTest::newRow("six, middle") << Sixty << 6 << TClipMode::InMiddle << QStringLiteral("/...a");
        // Characters outside the basic plane and combining marks stay whole.
        const QString Smile = QString::fromUtf8("\xF0\x9F\x98\x80");     // U+1F600
        const QString EAcute = QStringLiteral("e") + QChar(0x0301);      // e + combining acute
        // Ten columns keep 6 smiles, each 2 code units, so counting is by characters, not by
        // QChar.
        QTest::newRow("surrogate pairs, end") << Repeat(Smile, 20) << 10 << TClipMode::AtEnd
                                              << Repeat(Smile, 6) + "...";
        QTest::newRow("surrogate pairs, middle") << Repeat(Smile, 20) << 9 << TClipMode::InMiddle
                                                 << Repeat(Smile, 3) + "..." + Repeat(Smile, 3);
        QTest::newRow("combining marks, end") << Repeat(EAcute, 20) << 10 << TClipMode::AtEnd
                                              << Repeat(EAcute, 6) + "...";
        // Ten e-acutes are 20 code units but 10 characters, so they fit 10 columns and stay
        // unclipped.
        QTest::newRow("combining marks fit") << Repeat(EAcute, 10) << 10 << TClipMode::AtEnd
                                             << Repeat(EAcute, 10);
    }

    void clipsToColumns()
    {
        QFETCH(QString, Text);
        QFETCH(int, Columns);
        QFETCH(TClipMode, Mode);
        QFETCH(QString, Caption);
        QCOMPARE(ClipTextToCaption(Text, Columns, Mode), Caption);
    }

    void measuresColumnsWithOneLetterOfTheFont()
    {
        QFont Mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        Mono.setPointSize(9);
        const int Letter = QFontMetrics(Mono).horizontalAdvance(QLatin1Char('X'));
        QVERIFY(Letter > 0);
        // Thirty letters of width give 29 columns, keeping one letter free; one pixel less drops
        // to 28.
        QCOMPARE(CaptionColumns(QFontMetrics(Mono), 30 * Letter), 29);
        QCOMPARE(CaptionColumns(QFontMetrics(Mono), 30 * Letter - 1), 28);
        QCOMPARE(ClipTextToCaption(Sixty, Mono, 30 * Letter, TClipMode::InMiddle),
                 Sixty.left(13) + "..." + Sixty.right(13));
        // A width of zero still gives "..." rather than an empty caption.
        QCOMPARE(ClipTextToCaption(Sixty, Mono, 0, TClipMode::AtEnd), QStringLiteral("..."));
    }

    void scalesUnitsByTheDpiFactor_data()
    {
        QTest::addColumn<int>("Units");
        QTest::addColumn<double>("Factor");
        QTest::addColumn<int>("Pixels");
        // A factor of 0 means the DPI has not been measured yet, and units pass through unchanged.
        QTest::newRow("not measured yet") << 22 << 0.0 << 22;
        QTest::newRow("96 dpi") << 30 << 1.0 << 30;
        // Halves round away from zero: 25 * 1.5 = 37.5 gives 38, and 22 * 1.25 = 27.5 gives 28.
        QTest::newRow("144 dpi") << 25 << 1.5 << 38; // 37.5 rounds away from zero
        QTest::newRow("120 dpi") << 22 << 1.25 << 28; // 27.5
        QTest::newRow("192 dpi") << 22 << 2.0 << 44;
    }

    void scalesUnitsByTheDpiFactor()
    {
        QFETCH(int, Units);
        QFETCH(double, Factor);
        QFETCH(int, Pixels);
        QCOMPARE(ScaleDimension(Units, Factor), Pixels);
        // The global factor is reset to 0 afterwards so later rows and tests start from the
        // unmeasured state.
        TAppState::Instance().DPIScaleFactor = Factor;
        QCOMPARE(ScaleDimension(Units), Pixels);
        TAppState::Instance().DPIScaleFactor = 0.0;
    }
};

QTEST_MAIN(TestClipTextToCaption)
#include "tst_ClipTextToCaption.moc"
