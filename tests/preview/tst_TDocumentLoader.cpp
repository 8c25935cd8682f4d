/*
 * Checks two things about the document loader. First, a rich text file larger than its byte cap is
 * cut off and ends with the same truncation line that plain text gets. Second, when a new load
 * starts before an earlier one is done, only the newer load's Loaded signal is ever seen.
 */
#include "preview/TDocumentLoader.h"
#include "preview/TTextLoader.h"
#include "support/TTestTree.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

class TestTDocumentLoader : public QObject
{
    Q_OBJECT

private slots:
    // Rich text is read up to its cap; what is cut off is said in a last line,
    // as for plain text.
    void richTextPastItsCapSaysSo()
    {
        const QString Path = fFolder.filePath(QStringLiteral("long.rtf"));
        TTestTree::Write(Path, "{\\rtf1 start}");
        QFile File(Path);
        // Growing the file without writing leaves the RTF prefix followed by zero bytes, so the
        // file is MaxRichTextBytes + 10 long while only a few bytes are real; the last line must
        // name both the cap and that full size.
        QVERIFY(File.resize(TDocumentLoader::MaxRichTextBytes + 10)); // a hole reads as zeros
        const TDocumentLoader::TBuilt Built = TDocumentLoader::Build(TDocumentKind::RichText, Path, TPreviewEncoding::Utf8);
        QVERIFY(Built.Document);
        QVERIFY(Built.Document->toPlainText().startsWith(QLatin1String("start")));
        QCOMPARE(Built.Document->lastBlock().text(),
                 TTextLoader::TruncationLine(TDocumentLoader::MaxRichTextBytes, TDocumentLoader::MaxRichTextBytes + 10));
    }

    void onlyTheNewestLoadIsReported()
    {
        const QString Old = fFolder.filePath(QStringLiteral("old.txt"));
        const QString New = fFolder.filePath(QStringLiteral("new.rtf"));
        // The 4 MiB plain text load is started first so that it is still under way when the rich
        // text load replaces it.
        TTestTree::Write(Old, QByteArray(4 * 1024 * 1024, 'o'));
        TTestTree::Write(New, "{\\rtf1 new}");
        TDocumentLoader Loader;
        QStringList Reported;
        connect(&Loader, &TDocumentLoader::Loaded, this,
                [&](quint64, const QString &Path, QTextDocument *Document, const QString &) {
                    Reported.append(Path + QLatin1Char('=') + Document->toPlainText().left(5));
                });
        Loader.Load(TDocumentKind::Text, Old, TPreviewEncoding::Utf8);
        Loader.Load(TDocumentKind::RichText, New, TPreviewEncoding::Utf8);
        QTRY_COMPARE(Reported, QStringList{New + QStringLiteral("=new")});
        // Waiting a while after the first report would catch a late Loaded from the older load,
        // which would raise the count to two.
        QTest::qWait(300);
        QCOMPARE(Reported.size(), 1);
    }

private:
    QTemporaryDir fFolder;
};

QTEST_MAIN(TestTDocumentLoader)
#include "tst_TDocumentLoader.moc"
