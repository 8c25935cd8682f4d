#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

// Reads rich text (RTF) into a QTextDocument, keeping what a reader of a letter
// or a licence needs: text, paragraphs and their alignment, bold, italic,
// underline, font size, colour, Unicode characters (\uN) and 8-bit characters
// (\'hh) in the code page of the document or of the current font.
//
// Everything else is skipped: the font, colour and style tables (read only for
// their code pages and colours), pictures, objects, headers, footers and every
// \* destination. The reader is meant for files from anywhere, so it stays
// bounded: groups nested deeper than MaxDepth are dropped with their content,
// \binN skips at most the bytes that are there, and the tables are capped. Its
// time and the size of the document grow linearly with the input. What it
// makes stays quick to lay out: paragraphs are shown in pieces of about
// LinePieceLength characters, and past MaxRuns changes of format the rest of
// the text comes plain, with a last line saying so.
//
// The document's default font is left alone, so the widget showing it decides
// the typeface; sizes and colours set in the RTF override it per character.
class TRtfReader
{
public:
    static constexpr int MaxDepth = 100;
    static constexpr int MaxRuns = 2000;

    // The last line of a document shown plain past MaxRuns.
    static QString PlainRestLine();

    // True when Head begins the way every RTF file does ("{\rtf").
    static bool LooksLikeRtf(QByteArrayView Head);

    // Replaces the content of Document with the text of Rtf. False, with the
    // document emptied, when Rtf is no RTF at all; damaged RTF gives what could
    // be read.
    static bool Read(QByteArrayView Rtf, QTextDocument &Document);
};
