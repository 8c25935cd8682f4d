/*
 * Checks that TRtfReader::Read turns RTF bytes into a QTextDocument. It covers the text, escapes,
 * code pages, skipped destinations, malformed input, character and paragraph formats, the cap on
 * format runs and the splitting of long paragraphs. TextOf and FormatAt read back what Read
 * produced. The data-driven rows give each RTF input together with the exact text expected from
 * it.
 */
#include "preview/LinePieces.h"
#include "preview/TRtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

QString TextOf(const QByteArray &Rtf)
{
    QTextDocument Document;
    // The return value is ignored here, so a refused input yields whatever text Read leaves in the
    // document. refusesWhatIsNoRtf shows that this is an empty document.
    TRtfReader::Read(Rtf, Document);
    // The raw text keeps line breaks and no-break spaces apart from their look-alikes.
    return Document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// The character format at the first occurrence of Needle.
QTextCharFormat FormatAt(const QTextDocument &Document, const QString &Needle)
{
    // If Needle is absent, the cursor is null and the format returned is meaningless. Every caller
    // passes a word that the RTF contains.
    QTextCursor Cursor = Document.find(Needle);
    // A cursor's charFormat is the format of the character before its position, so moving one past
    // the start of the match gives the format of Needle's first character.
    Cursor.setPosition(Cursor.selectionStart() + 1);
    return Cursor.charFormat();
}

} // namespace

class TestTRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void readsTheText_data()
    {
        QTest::addColumn<QByteArray>("Rtf");
        QTest::addColumn<QString>("Text");
        // \par ends a block, which TextOf turns into \n. \line stays U+2028 inside the block, so
        // the two remain distinguishable.
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1\\ansi Hello\\par World\\line again}")
                                    << QStringLiteral("Hello\nWorld\u2028again");
        QTest::newRow("escapes") << QByteArray("{\\rtf1 a\\\\b\\{c\\}\\~d\\tab e}") << QStringLiteral("a\\b{c}\u00A0d\te");
        QTest::newRow("line breaks in the source are no text") << QByteArray("{\\rtf1 one\r\ntwo}") << QStringLiteral("onetwo");
        QTest::newRow("windows-1252 by \\'hh") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'80 \\'e9\\'93}")
                                             << QStringLiteral("\u20AC \u00E9\u201C");
        QTest::newRow("unicode with its fallback") << QByteArray("{\\rtf1 caf\\u233?s \\uc2\\u8364\\'80\\'80!}")
                                                   << QStringLiteral("caf\u00E9s \u20AC!");
        QTest::newRow("negative unicode") << QByteArray("{\\rtf1\\uc0 \\u-10179\\u-8694 }")
                                          << QString::fromUcs4(U"\U0001F60A");
        QTest::newRow("fallback ends with the group") << QByteArray("{\\rtf1 {\\uc3\\u233}x}") << QStringLiteral("\u00E9x");
        QTest::newRow("tables and destinations skipped")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                          "{\\stylesheet{\\s1 Heading;}}{\\info{\\title Secret}}{\\*\\generator Writer;}"
                          "{\\*\\unknownthing hidden}{\\pict\\pngblip 89504e47}{\\header Page}Body}")
            << QStringLiteral("Body");
        // \bin4 reads the four bytes after its delimiting space as raw data, so "}}}}" closes
        // nothing. The next brace ends the \pict group and B is text.
        QTest::newRow("binary data with braces") << QByteArray("{\\rtf1 A{\\pict\\bin4 }}}}}B}") << QStringLiteral("AB");
        // The byte count runs past the end of the input. Reading stops at the end without error
        // and keeps the text before the group.
        QTest::newRow("binary data longer than the file") << QByteArray("{\\rtf1 A{\\pict\\bin99999 xx") << QStringLiteral("A");
        QTest::newRow("field result shown, instruction not")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Link}}}") << QStringLiteral("Link");
        QTest::newRow("text after the document ignored") << QByteArray("{\\rtf1 In}Out") << QStringLiteral("In");
        QTest::newRow("unbalanced closes") << QByteArray("{\\rtf1 a}}}}b{c") << QStringLiteral("a");
        QTest::newRow("huge parameter") << QByteArray("{\\rtf1\\fs99999999999999999999 x\\u99999999999y}")
                                        << QStringLiteral("x\uFFFD");
        // The 100000-deep groups around X are dropped as a whole. Their closing braces still
        // balance, so B after them is read.
        QTest::newRow("deep nesting dropped, not the rest")
            << QByteArray("{\\rtf1 A") + QByteArray(100000, '{') + "X" + QByteArray(100000, '}') + "B}"
            << QStringLiteral("AB");
    }

    void readsTheText()
    {
        QFETCH(QByteArray, Rtf);
        QFETCH(QString, Text);
        QCOMPARE(TextOf(Rtf), Text);
    }

    void decodesByTheFontsCodePage()
    {
        // Some Qt builds lack this codec. Without it the expected Cyrillic could not be produced
        // at all.
        if (!QStringDecoder("windows-1251").isValid())
            QSKIP("this Qt decodes no Cyrillic code page");
        // \fcharset204 switches \'hh decoding for font 1 only. After \f0 the same byte \'c0 is
        // decoded by the ansi page again, which gives À.
        QCOMPARE(TextOf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'c0\\'e1 \\f0 \\'c0}"),
                 QStringLiteral("\u0410\u0431 \u00C0"));
    }

    void keepsTheFormatting()
    {
        QTextDocument Document;
        // The colour table's first entry is empty, so \cf1 is red and \cf2 is blue. \fs counts
        // half-points, so \fs48 is 24 points. Each group restores the formats of its parent when
        // it closes.
        QVERIFY(TRtfReader::Read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                                 "plain {\\b bold} {\\i italic} {\\ul under\\ulnone not} {\\fs48 big} "
                                 "{\\cf2 blue {\\cf1 red} blue2}\\b\\b0 after\\par\\qc centred\\par\\pard left}",
                                 Document));
        QCOMPARE(FormatAt(Document, "plain").fontWeight(), int(QFont::Normal));
        QCOMPARE(FormatAt(Document, "bold").fontWeight(), int(QFont::Bold));
        QVERIFY(FormatAt(Document, "italic").fontItalic());
        QVERIFY(FormatAt(Document, "under").fontUnderline());
        QVERIFY(!FormatAt(Document, "not").fontUnderline());
        QCOMPARE(FormatAt(Document, "big").fontPointSize(), 24.0);
        QCOMPARE(FormatAt(Document, "red").foreground().color(), QColor(255, 0, 0));
        QCOMPARE(FormatAt(Document, "blue2").foreground().color(), QColor(0, 0, 255));
        QCOMPARE(FormatAt(Document, "after").fontWeight(), int(QFont::Normal));
        // "after" lies outside every \cf group, so no colour may be set on it at all, not even the
        // default.
        QVERIFY(!FormatAt(Document, "after").hasProperty(QTextFormat::ForegroundBrush));
        // Block 1 is "centred" after \qc. \pard resets paragraph formatting, so block 2 is
        // left-aligned again.
        QCOMPARE(Document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
        QCOMPARE(Document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignLeft);
    }

    // A million changes of format took seconds to lay out: past the bound the
    // rest comes as plain text, all of it, with a last line saying so.
    void manyFormatChangesEndInPlainText()
    {
        QByteArray Rtf = "{\\rtf1 ";
        // Going 500 words past MaxRuns makes sure the bound is crossed. Odd words are bold, so
        // each word is a new run.
        const int Words = TRtfReader::MaxRuns + 500;
        for (int Word = 0; Word < Words; ++Word)
            Rtf += Word % 2 ? "{\\b w" + QByteArray::number(Word) + "}\\par " : "w" + QByteArray::number(Word) + "\\par ";
        Rtf += "}";
        QTextDocument Document;
        QVERIFY(TRtfReader::Read(Rtf, Document));
        // w101 comes well before the bound, so its bold survives.
        QCOMPARE(FormatAt(Document, "w101").fontWeight(), int(QFont::Bold));
        QCOMPARE(FormatAt(Document, QStringLiteral("w%1").arg(Words - 1)).fontWeight(), int(QFont::Normal));
        // The second-to-last word still sits on its own line, so no text past the bound is lost.
        QVERIFY(Document.toPlainText().contains(QStringLiteral("\nw%1\n").arg(Words - 2)));
        QCOMPARE(Document.lastBlock().text(), TRtfReader::PlainRestLine());
        QTextDocument Few;
        // A document far below the bound must not get the notice line.
        TRtfReader::Read("{\\rtf1 {\\b a}b}", Few);
        QVERIFY(Few.lastBlock().text() != TRtfReader::PlainRestLine());
    }

    // A paragraph is laid out whole, so a long one shows in pieces; no text is lost.
    void aLongParagraphShowsInPieces()
    {
        QByteArray Words;
        // Every seventh word has no space after it. This leaves runs of joined words, so the
        // splitting cannot rely on spaces alone.
        for (int Word = 0; Words.size() < 50000; ++Word)
            Words += "word" + QByteArray::number(Word) + (Word % 7 ? " " : "");
        // The second input starts the paragraph with a bold group, so the splitting must also work
        // across a format change.
        for (const QByteArray &Rtf : {"{\\rtf1 " + Words + "}", "{\\rtf1 {\\b " + Words.left(700) + "}" + Words.mid(700) + "}"}) {
            QTextDocument Document;
            TRtfReader::Read(Rtf, Document);
            // The text is about 50000 characters, so at least size / LinePieceLength blocks are
            // needed if none is longer than a piece.
            QVERIFY(Document.blockCount() >= Words.size() / LinePieceLength);
            for (QTextBlock Block = Document.begin(); Block.isValid(); Block = Block.next())
                QVERIFY(Block.length() <= LinePieceLength + 1);
            // Removing the inserted breaks must give back the input exactly. The split adds and
            // drops no characters.
            QCOMPARE(Document.toPlainText().remove(QLatin1Char('\n')), QString::fromLatin1(Words));
        }
    }

    void refusesWhatIsNoRtf()
    {
        QTextDocument Document;
        Document.setPlainText(QStringLiteral("old"));
        QVERIFY(!TRtfReader::Read("plain text", Document));
        // A refused input still clears what the document held before.
        QVERIFY(Document.isEmpty());
        QVERIFY(TRtfReader::LooksLikeRtf("{\\rtf1"));
        // The prefix must be present in full. Four bytes are not enough.
        QVERIFY(!TRtfReader::LooksLikeRtf("{\\rt"));
    }
};

QTEST_MAIN(TestTRtfReader)
#include "tst_TRtfReader.moc"
