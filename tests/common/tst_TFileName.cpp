/*
 * Tests how TFileName splits the last part of a path at its final dot into a stem and an
 * extension, checking each accessor on one shared table. DottedExtension keeps the dot and the
 * case as written, Extension upper-cases without the dot, and ExtensionKey is the extension or the
 * "(NOEXT)" marker when the name has no dot at all. Dots in folder names are ignored, and a name
 * starting with a dot is all extension.
 */
#include "common/TFileName.h"

#include <QtTest>

class TestFileName : public QObject
{
    Q_OBJECT

private slots:
    void splitsNamesAtTheLastDot_data()
    {
        QTest::addColumn<QString>("Path");
        QTest::addColumn<QString>("Dotted");
        QTest::addColumn<QString>("Stem");
        QTest::addColumn<QString>("Extension");
        QTest::addColumn<QString>("Key");
        // None is a null string and NoExt the marker for names without any dot.
        const QString None;
        const QString NoExt = QStringLiteral("(NOEXT)");
        QTest::newRow("plain, case kept only with the dot") << "photo.Jpg" << ".Jpg" << "photo" << "JPG" << "JPG";
        QTest::newRow("two dots: the last counts") << "archive.tar.gz" << ".gz" << "archive.tar" << "GZ" << "GZ";
        QTest::newRow("three parts") << "a.b.c" << ".c" << "a.b" << "C" << "C";
        // A final dot gives an empty extension, so the key is empty rather than the marker.
        QTest::newRow("final dot: an empty extension") << "x." << "." << "x" << None << None;
        QTest::newRow("dot file keeps its extension") << ".bashrc" << ".bashrc" << None << "BASHRC" << "BASHRC";
        QTest::newRow("no dot") << "noext" << None << "noext" << None << NoExt;
        QTest::newRow("empty") << "" << None << None << None << NoExt;
        QTest::newRow("lone dot") << "." << "." << None << None << None;
        QTest::newRow("two dots only") << ".." << "." << "." << None << None;
        QTest::newRow("trailing blank without a dot") << "name " << None << "name " << None << NoExt;
        // Trailing blanks are kept in the extension and the key, not trimmed.
        QTest::newRow("trailing blank is not trimmed") << "name.txt " << ".txt " << "name" << "TXT " << "TXT ";
        // Non-ASCII letters are upper-cased too, so "é" becomes "É".
        QTest::newRow("non-ASCII") << "Ölbild.jpég" << ".jpég" << "Ölbild" << "JPÉG" << "JPÉG";
        QTest::newRow("not the locale's casing") << "a.gif" << ".gif" << "a" << "GIF" << "GIF";
        QTest::newRow("the key's own text as a name") << "(NOEXT)" << None << "(NOEXT)" << None << NoExt;
        // An extension spelled like the marker upper-cases to the same key as a name with no dot.
        QTest::newRow("the key's text after a dot") << "a.(noext)" << ".(noext)" << "a" << NoExt << NoExt;
        QTest::newRow("path") << "/p/notes.txt" << ".txt" << "notes" << "TXT" << "TXT";
        QTest::newRow("dot in a folder only") << "/p.d/Makefile" << None << "Makefile" << None << NoExt;
        QTest::newRow("dot file in a dotted folder") << "/p.d/.gitignore" << ".gitignore" << None << "GITIGNORE"
                                                     << "GITIGNORE";
        QTest::newRow("folder path") << "/p.d/" << None << None << None << NoExt;
    }

    void splitsNamesAtTheLastDot()
    {
        QFETCH(QString, Path);
        QFETCH(QString, Dotted);
        QFETCH(QString, Stem);
        QFETCH(QString, Extension);
        QFETCH(QString, Key);
        QCOMPARE(TFileName::DottedExtension(Path), Dotted);
        QCOMPARE(TFileName::Stem(Path), Stem);
        QCOMPARE(TFileName::Extension(Path), Extension);
        QCOMPARE(TFileName::ExtensionKey(Path), Key);
        // Stem and dotted extension give the name back whole.
        QCOMPARE(TFileName::Stem(Path) + Dotted, Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1));
    }
};

QTEST_GUILESS_MAIN(TestFileName)
#include "tst_TFileName.moc"
