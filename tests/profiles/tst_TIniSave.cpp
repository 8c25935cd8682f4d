#include "common/TContractError.h"
#include "platform/TIniStorage.h"
#include "profiles/TIniSave.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// One object of the database; Broken ones cannot be stored.
struct TStored
{
    QString Key;
    bool Broken = false;

    void StageSave(TIniStorage &Ini) const
    {
        Ini.WriteString(QStringLiteral("S"), Key, QStringLiteral("v"));
        if (Broken)
            throw TContractError(QStringLiteral("(TStored.dbSave) Can't store ") + Key);
    }
};

} // namespace

class TestIniSave : public QObject
{
    Q_OBJECT

private slots:
    // One object that cannot be saved is reported and left out; it never keeps
    // the others from the file, in any place of the order.
    void oneBadObjectBlocksNoOther_data()
    {
        QTest::addColumn<int>("BrokenAt");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
    }

    void oneBadObjectBlocksNoOther()
    {
        QFETCH(int, BrokenAt);
        QTemporaryDir Dir;
        TIniStorage Ini;
        QVERIFY(Ini.SetFileName(Dir.filePath("db.ini")).Ok());
        TStored Objects[] = {{"A"}, {"B"}, {"C"}};
        Objects[BrokenAt].Broken = true;
        QSet<const TStored *> LeftOut;
        int Commits = 0;

        const TResult Result = TIniSave::Run(
            Ini, [&](TIniStorage &Target) { return TIniSave::StageEach(Target, QList<TStored *>{&Objects[0], &Objects[1], &Objects[2]}, LeftOut); },
            [&] { ++Commits; });
        QVERIFY2(Result.ErrorString().contains("Can't store " + Objects[BrokenAt].Key), qPrintable(Result.ErrorString()));
        QCOMPARE(LeftOut, QSet<const TStored *>{&Objects[BrokenAt]});
        QCOMPARE(Commits, 1);

        TIniStorage Saved;
        QVERIFY(Saved.SetFileName(Dir.filePath("db.ini")).Ok());
        QStringList Expected = {"A", "B", "C"};
        Expected.removeAt(BrokenAt);
        QCOMPARE(Saved.Keys("S"), Expected);
    }
};

QTEST_GUILESS_MAIN(TestIniSave)
#include "tst_TIniSave.moc"
