/*
 * Checks SecondVerIsNewer against a table of version pairs, including text that is no version at
 * all, such as an error page. It also checks that TVersionInfo pads or cuts versions to four
 * parts.
 */
#include "tools/SecondVerIsNewer.h"
#include "tools/TVersionInfo.h"

#include <QtTest>

class tst_SecondVerIsNewer : public QObject
{
    Q_OBJECT

private slots:
    void Compares_data()
    {
        QTest::addColumn<QString>("First");
        QTest::addColumn<QString>("Second");
        QTest::addColumn<bool>("Newer");
        // Parts compare as numbers, so 10 beats 1. Only a strictly larger version counts, and one
        // with fewer parts never does.
        QTest::newRow("numeric, not textual") << "3.2.1.0" << "3.2.10.0" << true;
        QTest::newRow("older") << "3.2.10.0" << "3.2.1.0" << false;
        QTest::newRow("equal") << "3.2.1.0" << "3.2.1.0" << false;
        QTest::newRow("first part decides") << "3.2.9.9" << "3.3.0.0" << true;
        QTest::newRow("fewer parts") << "3.2.1.0" << "3.2.1" << false;
        // A part above 9999, a sign, a non-digit or a huge number makes the whole string count as
        // not newer.
        QTest::newRow("part above 9999") << "3.2.1.0" << "3.2.1.10000" << false;
        QTest::newRow("9999 is a part") << "3.2.1.0" << "3.2.1.9999" << true;
        // Line breaks, blanks and double quotes around the version are ignored. Empty parts are
        // dropped, so 3..2.1.1 reads as 3.2.1.1.
        QTest::newRow("trailing line break") << "3.2.1.0" << "3.2.1.1\r\n" << true;
        QTest::newRow("surrounding blanks and quotes") << "3.2.1.0" << "  \"3.2.1.1\"  " << true;
        QTest::newRow("not a decimal number") << "3.2.1.0" << "3.2.1.x" << false;
        QTest::newRow("sign is not a digit") << "3.2.1.0" << "3.2.1.+5" << false;
        QTest::newRow("huge number") << "3.2.1.0" << "3.2.1.99999999999999" << false;
        QTest::newRow("error page") << "3.2.1.0" << "<html><body>Not Found</body></html>" << false;
        QTest::newRow("empty") << "3.2.1.0" << "" << false;
        QTest::newRow("both empty") << "" << "" << false;
        QTest::newRow("empty parts dropped") << "3.2.1.0" << "3..2.1.1" << true;
    }

    void Compares()
    {
        QFETCH(QString, First);
        QFETCH(QString, Second);
        QFETCH(bool, Newer);
        QCOMPARE(SecondVerIsNewer(First, Second), Newer);
    }

    void ProductVersionHasFourParts_data()
    {
        QTest::addColumn<QString>("Version");
        QTest::addColumn<QString>("Expected");
        // Missing parts become 0, and parts past the fourth are dropped.
        QTest::newRow("three parts") << "0.1.0" << "0.1.0.0";
        QTest::newRow("one part") << "2" << "2.0.0.0";
        QTest::newRow("five parts") << "1.2.3.4.5" << "1.2.3.4";
    }

    void ProductVersionHasFourParts()
    {
        QFETCH(QString, Version);
        QFETCH(QString, Expected);
        QCOMPARE(TVersionInfo::FourParts(Version), Expected);
        // The built-in product version also has four parts, whatever the row.
        QCOMPARE(TVersionInfo::ProductVersion().split(QLatin1Char('.')).size(), 4);
    }
};

QTEST_GUILESS_MAIN(tst_SecondVerIsNewer)
#include "tst_SecondVerIsNewer.moc"
