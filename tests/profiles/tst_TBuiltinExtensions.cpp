/*
 * Checks the built-in extension table as TBuiltinExtensions::Register copies it into the extension
 * store of a fresh TProfileStore. It covers how many rows there are, their order, text and type,
 * the per-group default descriptions, lookups by name, and what a second registration or a direct
 * CreateOriginalExt call does. Each test gets its own store from init, so Register has run exactly
 * once when a test starts.
 */
#include "common/TContractError.h"
#include "profiles/TBuiltinExtensions.h"
#include "profiles/TProfileStore.h"

#include <QtTest>

#include <map>

// Lets TExtType serve as a QTest data column and be read back by QFETCH in rows.
Q_DECLARE_METATYPE(TExtType)

class TestBuiltinExtensions : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before every test, so each test sees a store that has had the table registered
        // just once; the duplicate-registration test depends on that.
        fOwner = std::make_unique<TProfileStore>(15);
        TBuiltinExtensions::Register(*fOwner->ExtensionStore());
    }

    void registersEveryRowUnchangedBuiltInAndInTableOrder()
    {
        const TExtensionStore &Store = *fOwner->ExtensionStore();
        // The row count, the store count and the loop bound must agree: Register adds one entry
        // per table row, with nothing before or after it.
        QCOMPARE(TBuiltinExtensions::RowCount(), 282);
        QCOMPARE(Store.Count(), 282);
        std::map<TExtType, int> PerType;
        for (int I = 0; I < 282; ++I) {
            const TExtension *Entry = Store.GetExtension(I);
            QVERIFY(Entry);
            const QString Line = QString::fromUtf8(TBuiltinExtensions::RowAt(I).Line);
            // Each table row is one "EXT=Description" line, so the stored pair joined with '='
            // must give that line back exactly.
            QCOMPARE(Entry->Extension() + QLatin1Char('=') + Entry->Description(), Line);
            QCOMPARE(Entry->ExtType(), TBuiltinExtensions::RowAt(I).Type);
            QCOMPARE(Entry->ChangeType(), ctUnchanged);
            QVERIFY(Entry->Original());
            ++PerType[Entry->ExtType()];
        }
        // Index 282 is one past the last entry and must give no entry rather than wrap or reuse
        // one.
        QCOMPARE(Store.GetExtension(282), nullptr);
        // The group sizes sum to 282 (14 + 50 + 71 + 96 + 38 + 12 + 1), so every registered entry
        // falls in one of these seven types.
        const std::map<TExtType, int> Expected = {{etImage, 14}, {etVideo, 50}, {etAudio, 71}, {etText, 96},
                                                  {etOffice, 38}, {etDefault, 12}, {etPDF, 1}};
        QVERIFY(PerType == Expected);
    }

    void groupDefaultsDescribeTheRowsWithoutTheirOwnText()
    {
        // Rows 1 to 135 (pictures, video, audio) all carry their group's default text.
        const TExtensionStore &Store = *fOwner->ExtensionStore();
        for (int I = 0; I < 135; ++I) {
            const TExtension *Entry = Store.GetExtension(I);
            // Audio rows end in " Audio File" and the rest in " File", e.g. 3GA gives "3GA Audio
            // File" and BMP gives "BMP File"; the loop stops at index 134 because row 136 onward
            // (ACTION) carries its own text.
            const QString Suffix = Entry->ExtType() == etAudio ? QStringLiteral(" Audio File") : QStringLiteral(" File");
            QCOMPARE(Entry->Description(), Entry->Extension() + Suffix);
        }
    }

    void rows_data()
    {
        QTest::addColumn<int>("Row");
        QTest::addColumn<QString>("Extension");
        QTest::addColumn<TExtType>("Type");
        QTest::addColumn<QString>("Description");
        const auto Row = [](int Number, const char *Ext, TExtType Type, const char *Description) {
            // The extension text is the data tag, so each row's extension must be unique within
            // this table.
            QTest::newRow(Ext) << Number << QString::fromUtf8(Ext) << Type << QString::fromUtf8(Description);
        };
        Row(1, "BMP", etImage, "BMP File");
        Row(14, "WMF", etImage, "WMF File");
        Row(15, "3G2", etVideo, "3G2 File");
        Row(64, "XESC", etVideo, "XESC File");
        Row(65, "3GA", etAudio, "3GA Audio File");
        Row(102, "MP+", etAudio, "MP+ Audio File");
        Row(135, "ZAB", etAudio, "ZAB Audio File");
        Row(136, "ACTION", etText, "ACTION file");
        Row(149, "CONFIG", etText, "CONFIG File");
        Row(150, "CONF", etText, "CONF File");
        Row(171, "HISTBKP", etText, "Tidymoor File Operation Log (bkp)");
        Row(172, "HISTLOG", etText, "Tidymoor File Operation Log");
        Row(220, "TXT", etText, "TXT File");
        Row(231, "YML", etText, "YML File");
        Row(232, "ACCDB", etOffice, "Microsoft Access database related");
        Row(269, "XLW", etOffice, "Excel workspace (formerly known as workbook)");
        Row(275, "HEIC", etDefault, "High Efficiency Image Container");
        Row(280, "MD", etDefault, "MD File");
        Row(281, "PDF", etPDF, "PDF File");
        Row(282, "(NOEXT)", etDefault,
            "A file extension used internally for files w/out an extension (does not affect original file)).");
    }

    void rows()
    {
        QFETCH(int, Row);
        QFETCH(QString, Extension);
        QFETCH(TExtType, Type);
        QFETCH(QString, Description);
        const TExtensionStore &Store = *fOwner->ExtensionStore();
        // Lookup by name returns a zero-based index while the table rows are numbered from 1,
        // hence Row - 1; e.g. BMP, row 1, sits at index 0.
        QCOMPARE(Store.GetExtension(Extension), Row - 1);
        QCOMPARE(Store.GetExtTypeByExt(Extension), Type);
        QCOMPARE(Store.GetExtension(Row - 1)->Description(), Description);
    }

    void aSecondRegistrationFailsOnTheFirstRow()
    {
        try {
            TBuiltinExtensions::Register(*fOwner->ExtensionStore());
            QFAIL("no error");
        } catch (const TContractError &Error) {
            // Register stops at the first clash, and BMP is the first row, so the report names it.
            QCOMPARE(Error.Message(), QStringLiteral("You're redeclaring an extension: BMP"));
        }
        // The failed second pass adds nothing: the store still holds just the first registration.
        QCOMPARE(fOwner->ExtensionStore()->Count(), 282);
    }

    void descriptionIsEverythingAfterTheFirstEqualsSign()
    {
        TExtensionStore &Store = *fOwner->ExtensionStore();
        // Only the first '=' separates the name from the text: "XYZ=a = b" gives extension XYZ
        // with description "a = b".
        TBuiltinExtensions::CreateOriginalExt(Store, QStringLiteral("XYZ=a = b"), etText);
        const TExtension *Entry = Store.GetExtension(Store.GetExtension(QStringLiteral("XYZ")));
        QCOMPARE(Entry->Description(), QStringLiteral("a = b"));
        QCOMPARE(Entry->ChangeType(), ctUnchanged);
        QVERIFY(Entry->Original());
    }

private:
    std::unique_ptr<TProfileStore> fOwner;
};

QTEST_GUILESS_MAIN(TestBuiltinExtensions)
#include "tst_TBuiltinExtensions.moc"
