// Feeds the RTF reader and the PCX decoder thousands of damaged files. Built with
// AddressSanitizer in a target of its own: any read or write out of bounds ends
// the run; a hang ends it through the test's time limit.
#include "PcxSamples.h"
#include "preview/TPcxDecoder.h"
#include "preview/TRtfReader.h"

#include <QRandomGenerator>
#include <QTextDocument>
#include <QtTest>

namespace {

constexpr int Rounds = 3000;

// One random change of the kinds that break parsers: flipped bits, bytes set to
// edge values, cuts, repeated or removed stretches.
QByteArray Mutate(QByteArray Data, QRandomGenerator &Random)
{
    const int Changes = 1 + int(Random.bounded(8));
    for (int i = 0; i < Changes && !Data.isEmpty(); ++i) {
        const int At = int(Random.bounded(Data.size()));
        switch (Random.bounded(6)) {
        case 0: Data[At] = char(Data[At] ^ (1 << Random.bounded(8))); break;
        case 1: Data[At] = "\x00\xFF\x7F\x80\xC0\x0A{}\\"[Random.bounded(9)]; break;
        case 2: Data.truncate(At); break;
        case 3: Data.insert(At, Data.mid(At, int(Random.bounded(64)))); break;
        case 4: Data.remove(At, int(Random.bounded(32))); break;
        default: Data.insert(At, QByteArray::number(Random.bounded(100000000))); break;
        }
    }
    return Data;
}

const QByteArray RtfSeed(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset204 Cyr;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}{\\stylesheet{\\s1 Normal;}}"
    "{\\*\\generator Writer;}{\\info{\\title T}}\\pard\\qc\\b Title\\b0\\par\\pard "
    "{\\i italic} {\\ul under\\ulnone} {\\fs40 big} {\\cf1 red} \\f1 \\'c0\\'e1 \\f0 caf\\u233?\\uc2\\u8364\\'80\\'80 "
    "{\\pict\\pngblip\\bin6 {}{}\\\\}{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt link}}\\line\\tab end\\par}");

} // namespace

class FuzzPreviewDecoders : public QObject
{
    Q_OBJECT

private slots:
    void rtfReaderSurvivesDamagedFiles()
    {
        QRandomGenerator Random(12);
        int Read = 0;
        for (int Round = 0; Round < Rounds; ++Round) {
            QTextDocument Document;
            if (TRtfReader::Read(Mutate(RtfSeed, Random), Document))
                ++Read;
            QVERIFY(Document.characterCount() <= RtfSeed.size() * 4);
        }
        QVERIFY(Read > 0); // the mutations must leave some files readable, or the reader was never exercised
    }

    void pcxDecoderSurvivesDamagedFiles()
    {
        const QImage Picture = PcxSamples::FewColours(23, 9);
        const QByteArray Seeds[] = {
            PcxSamples::Encode(PcxSamples::FewColours(23, 9, true), 1, 1), PcxSamples::Encode(Picture, 1, 4),
            PcxSamples::Encode(Picture, 4, 1), PcxSamples::Encode(Picture, 8, 1), PcxSamples::Encode(Picture, 8, 3),
            PcxSamples::Encode(Picture, 8, 1, false)};
        QRandomGenerator Random(34);
        int Decoded = 0;
        for (int Round = 0; Round < Rounds; ++Round) {
            const TPcxDecoder::TResult Result = TPcxDecoder::Decode(Mutate(Seeds[Round % 6], Random));
            QVERIFY(Result.Image.isNull() != Result.Error.isEmpty());
            if (!Result.Image.isNull()) {
                QVERIFY(qint64(Result.Image.width()) * Result.Image.height() <= TPcxDecoder::MaxPixels);
                ++Decoded;
            }
        }
        QVERIFY(Decoded > 0);
    }
};

QTEST_GUILESS_MAIN(FuzzPreviewDecoders)
#include "fuzz_PreviewDecoders.moc"
