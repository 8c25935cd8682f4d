/*
 * Round-trips the window geometry and the left panel's width through a TIniStorage. Nothing stored
 * loads as empty geometry with width -1, and saving that state writes nothing.
 */
#include "app/TFormState.h"
#include "platform/TIniStorage.h"

#include <QtTest>

class TestFormState : public QObject
{
    Q_OBJECT

private slots:
    void placementRoundTripsAndAbsentMeansUnknown()
    {
        TIniStorage Ini;
        const TFormState Absent = TFormState::Load(Ini);
        QVERIFY(Absent.Geometry.isEmpty());
        QCOMPARE(Absent.LeftWidth, -1);
        Absent.Save(Ini);
        QVERIFY(!Ini.IsDirty()); // nothing known, nothing written

        // Arbitrary binary bytes that must come back unchanged, with a width of 321.
        const TFormState Stored{QByteArray("\x01\xD9\xD0\xCB\x00\x03=\n", 8), 321};
        Stored.Save(Ini);
        const TFormState Read = TFormState::Load(Ini);
        QCOMPARE(Read.Geometry, Stored.Geometry);
        QCOMPARE(Read.LeftWidth, 321);
        // The geometry and the width go to two sections; the width is in a subsection of
        // FormState.
        QCOMPARE(Ini.Sections(), QStringList({"FormState", "FormState\\PanelSizes"}));
    }
};

QTEST_GUILESS_MAIN(TestFormState)
#include "tst_TFormState.moc"
