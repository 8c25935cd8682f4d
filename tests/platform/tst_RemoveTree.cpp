/*
 * Checks that RemoveTree deletes a file, a folder or a symbolic link without following any link
 * out of the tree, and that it reports failure as a non-empty text. Every data row removes one
 * entry of the same laid-out tree, so one test body covers each case.
 */
#include "platform/RemoveTree.h"

#include "support/TFileFixture.h"
#include "support/TTempHome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace TFileFixture;

class TestRemoveTree : public QObject
{
    Q_OBJECT

private slots:
    void removesWithoutFollowingLinks_data()
    {
        QTest::addColumn<QString>("Victim");
        QTest::addRow("file") << QStringLiteral("doomed/file.txt");
        QTest::addRow("folder holding links") << QStringLiteral("doomed");
        QTest::addRow("link to a folder") << QStringLiteral("doomed/to-folder");
        QTest::addRow("link to a file") << QStringLiteral("doomed/to-file");
        QTest::addRow("dangling link") << QStringLiteral("doomed/dangling");
    }
    void removesWithoutFollowingLinks()
    {
        QFETCH(QString, Victim);
        TTempHome Home;
        const QString Root = Home.Path();
        WriteFile(Root + QStringLiteral("/outside/keep.txt"), "keep");
        WriteFile(Root + QStringLiteral("/outside/sub/deep.txt"), "deep");
        WriteFile(Root + QStringLiteral("/doomed/file.txt"), "file");
        WriteFile(Root + QStringLiteral("/doomed/a/b/c.txt"), "nested");
        // Two links point into 'outside', one points at nothing and one sits two levels deep, so
        // following any of them would empty 'outside' or fail on the dangling one.
        QVERIFY(QFile::link(Root + QStringLiteral("/outside"), Root + QStringLiteral("/doomed/to-folder")));
        QVERIFY(QFile::link(Root + QStringLiteral("/outside/keep.txt"), Root + QStringLiteral("/doomed/to-file")));
        QVERIFY(QFile::link(Root + QStringLiteral("/gone"), Root + QStringLiteral("/doomed/dangling")));
        QVERIFY(QFile::link(Root + QStringLiteral("/outside"), Root + QStringLiteral("/doomed/a/up")));

        const QString Error = RemoveTree(Root + QLatin1Char('/') + Victim);
        QVERIFY2(Error.isEmpty(), qPrintable(Error));
        QVERIFY(!Exists(Root + QLatin1Char('/') + Victim));
        // 'doomed' must survive in every row but its own, so removing an entry never takes its
        // parent along.
        QVERIFY(Exists(Root + QStringLiteral("/doomed")) == (Victim != QLatin1String("doomed")));
        QCOMPARE(QDir(Root + QStringLiteral("/outside")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("keep.txt"), QStringLiteral("sub")}));
        QVERIFY(Exists(Root + QStringLiteral("/outside/sub/deep.txt")));
    }

    void failuresAreReported()
    {
        TTempHome Home;
        // A missing path, a path ending in '..' and a relative path must each give an error text.
        QVERIFY(!RemoveTree(Home.Path() + QStringLiteral("/missing")).isEmpty());
        QVERIFY(!RemoveTree(Home.Path() + QStringLiteral("/..")).isEmpty());
        QVERIFY(!RemoveTree(QStringLiteral("relative")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRemoveTree)
#include "tst_RemoveTree.moc"
