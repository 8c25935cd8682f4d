/*
 * Builds a QTextDocument from RTF bytes, keeping only bold, italic, underline, size, colour,
 * alignment and paragraphs. Run walks the input byte by byte: braces push and pop a TGroupState,
 * control words change that state or the font and colour tables, and text goes through two
 * buffers, raw 8-bit bytes in fPendingBytes decoded with the group's code page, then fPendingText,
 * inserted with the group's character format. Both buffers are flushed before any state change, so
 * text always takes the format and code page that were current when it was read. A paragraph is
 * written in pieces of bounded length, and after MaxRuns format changes the rest of the document
 * is collected as plain text and appended at the end with a note.
 */
#include "preview/TRtfReader.h"

#include "preview/LinePieces.h"
#include "preview/Windows1252.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <climits>

namespace {

// Caps both the font table and the colour table; a font already in the table may still be
// redefined once the cap is reached.
constexpr int MaxTableEntries = 4096;
constexpr int MaxWordLength = 32;
// Digits past the tenth are read but not added, so Value stays within qint64 before it is clamped
// to int.
constexpr int MaxParamDigits = 10;
constexpr int DefaultCodePage = 1252;

enum class TDestination : unsigned char { Text, Skip, FontTable, ColorTable };

// What a group inherits from its parent and gets back when it closes.
struct TGroupState
{
    TDestination Destination = TDestination::Text;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = 0; // 0: the document's default size
    int Color = 0;      // index into the colour table; 0 is "automatic"
    int CodePage = 0;   // 0: the document's code page
    int UnicodeSkip = 1;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

// Destinations whose content is never text to show.
bool IsSkippedDestination(QByteArrayView Word)
{
    static const char *const Skipped[] = {
        "stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles",
        "datastore", "xmlnstbl", "nonshppict", "filetbl", "pgdsctbl", "fldinst", "xe", "tc",
    };
    return std::any_of(std::begin(Skipped), std::end(Skipped),
                       [Word](const char *Name) { return Word == QByteArrayView(Name); });
}

// Maps a font's \fcharset value to the code page its \'hh bytes are decoded with; a charset not
// listed reads as the document default.
int CodePageOfCharset(int Charset)
{
    switch (Charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 77: return 10000;
    default: return DefaultCodePage;
    }
}

QString Decode(int CodePage, const QByteArray &Bytes)
{
    // 1252 and 65001 are decoded without QStringDecoder; for other pages a name is built, and
    // windows-N covers the rest.
    if (CodePage == DefaultCodePage)
        return DecodeWindows1252(Bytes);
    if (CodePage == 65001)
        return QString::fromUtf8(Bytes);
    QByteArray Name;
    switch (CodePage) {
    case 932: Name = "Shift_JIS"; break;
    case 936: Name = "GBK"; break;
    case 949: Name = "windows-949"; break;
    case 950: Name = "Big5"; break;
    case 10000: Name = "macintosh"; break;
    default: Name = "windows-" + QByteArray::number(CodePage);
    }
    // Code pages this Qt cannot decode read as the common Western one.
    QStringDecoder Decoder(Name.constData());
    // A name Qt does not know gives an invalid decoder, which falls back to Windows-1252 rather
    // than dropping the bytes.
    return Decoder.isValid() ? QString(Decoder(Bytes)) : DecodeWindows1252(Bytes);
}

class TRtfParser
{
public:
    TRtfParser(QByteArrayView Input, QTextDocument &Document)
        : fIn(Input)
        , fCursor(&Document)
    {
    }

    void Run();

private:
    void ReadControl();
    void ReadControlWord();
    void OpenGroup();
    void CloseGroup();
    void ControlWord(QByteArrayView Word, bool HasParam, int Param);
    bool Destination(QByteArrayView Word);
    bool CharacterFormat(QByteArrayView Word, bool HasParam, int Param);
    bool Special(QByteArrayView Word, bool HasParam, int Param);
    void FontTableWord(QByteArrayView Word, int Param);
    void ColorTableWord(QByteArrayView Word, int Param);
    void ControlSymbol(char Symbol);
    void PlainByte(char Byte);
    void EightBit(unsigned char Byte);
    void Unicode(int Code);
    void Append(QChar Char);
    bool ConsumesSkippedChar();
    bool TakesText() const;
    void FlushBytes();
    void FlushText();
    void InsertInPieces(QStringView Text, const QTextCharFormat &Format);
    void NewPiece(const QTextCharFormat &Format);
    void InsertPlainRest();
    void Paragraph();
    QTextCharFormat CharFormat() const;
    QTextBlockFormat BlockFormat() const;
    int CodePage() const;

    QByteArrayView fIn;
    qsizetype fPos = 0;
    QTextCursor fCursor;
    TGroupState fState;
    QList<TGroupState> fStack;
    // Counted instead of pushed: while above zero nothing is shown and the stack does not grow, so
    // nesting depth costs no memory.
    int fDroppedGroups = 0;       // groups below MaxDepth, read but ignored
    TGroupState fBeforeDrop;
    bool fEnded = false;
    bool fIgnorableNext = false;  // a \* opened the group
    int fSkipChars = 0;           // fallback characters after \uN
    QString fPendingText;
    QByteArray fPendingBytes;     // \'hh bytes, decoded together for multi-byte code pages
    int fDocCodePage = DefaultCodePage;
    QHash<int, int> fFontCodePages;
    int fFontBeingDefined = -1;
    QList<QColor> fColors;
    // -1 means the component was not given in the current colour entry.
    int fRed = -1, fGreen = -1, fBlue = -1;
    qsizetype fBlockLength = 0;   // of the paragraph piece being written
    int fRuns = 0;                // changes of the character format so far
    QTextCharFormat fRunFormat;
    bool fPlain = false;          // past MaxRuns: the rest is collected as plain text
    QString fPlainRest;
};

void TRtfParser::Run()
{
    // One edit block for the whole parse, so the document lays out once at the end rather than
    // after each insert.
    fCursor.beginEditBlock();
    while (fPos < fIn.size() && !fEnded) {
        const char Byte = fIn[fPos++];
        switch (Byte) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': ReadControl(); break;
        // Line breaks in RTF source are not text; only \par and the like start paragraphs.
        case '\r':
        case '\n':
        case '\0': break;
        default: PlainByte(Byte);
        }
    }
    // Text still buffered at the end, for example after the outermost group closed, is written
    // before the plain rest.
    FlushBytes();
    FlushText();
    if (fPlain)
        InsertPlainRest();
    fCursor.endEditBlock();
}

void TRtfParser::ReadControl()
{
    if (fPos >= fIn.size())
        return;
    const char Next = fIn[fPos];
    // A letter after the backslash begins a control word; anything else is a one-character control
    // symbol or \'hh.
    if (std::isalpha(static_cast<unsigned char>(Next))) {
        ReadControlWord();
        return;
    }
    ++fPos;
    if (Next != '\'') {
        FlushBytes();
        ControlSymbol(Next);
        return;
    }
    // \'hh takes exactly two following characters; a truncated or non-hex pair is consumed and
    // shows nothing.
    const QByteArray Hex = fIn.sliced(fPos, std::min<qsizetype>(2, fIn.size() - fPos)).toByteArray();
    bool Ok = false;
    const int Value = Hex.size() == 2 ? Hex.toInt(&Ok, 16) : 0;
    fPos += Hex.size();
    if (Ok)
        EightBit(static_cast<unsigned char>(Value));
}

void TRtfParser::ReadControlWord()
{
    const qsizetype Start = fPos;
    while (fPos < fIn.size() && std::isalpha(static_cast<unsigned char>(fIn[fPos])))
        ++fPos;
    // At most one character past the limit is kept, enough for the length test below to see that
    // the word is too long.
    const QByteArrayView Word = fIn.sliced(Start, std::min<qsizetype>(fPos - Start, MaxWordLength + 1));
    // The minus counts only when a digit follows, so a hyphen right after a word stays text.
    const bool Negative = fPos + 1 < fIn.size() && fIn[fPos] == '-' && std::isdigit(static_cast<unsigned char>(fIn[fPos + 1]));
    if (Negative)
        ++fPos;
    qint64 Value = 0;
    int Digits = 0;
    while (fPos < fIn.size() && std::isdigit(static_cast<unsigned char>(fIn[fPos]))) {
        if (Digits++ < MaxParamDigits)
            Value = Value * 10 + (fIn[fPos] - '0');
        ++fPos;
    }
    // One space ends a control word and belongs to it; for "\fs24 Hi" Word is "fs", Digits is 2,
    // Value 24, and the text starts at "H".
    if (fPos < fIn.size() && fIn[fPos] == ' ')
        ++fPos;
    Value = std::clamp<qint64>(Negative ? -Value : Value, INT_MIN, INT_MAX);
    // The parameter and its space were still consumed, so the overlong word leaves no stray digits
    // in the text.
    if (Word.size() > MaxWordLength)
        return; // no real control word is that long
    FlushBytes();
    ControlWord(Word, Digits > 0, int(Value));
}

void TRtfParser::OpenGroup()
{
    FlushBytes();
    FlushText();
    fSkipChars = 0;
    // Past MaxDepth the state at the first dropped group is saved and restored only when the
    // matching brace brings the count back to zero.
    if (fDroppedGroups > 0 || fStack.size() >= TRtfReader::MaxDepth) {
        if (fDroppedGroups++ == 0)
            fBeforeDrop = fState;
        fState.Destination = TDestination::Skip;
        return;
    }
    fStack.append(fState);
}

void TRtfParser::CloseGroup()
{
    FlushBytes();
    FlushText();
    fSkipChars = 0;
    fIgnorableNext = false;
    if (fDroppedGroups > 0) {
        if (--fDroppedGroups == 0)
            fState = fBeforeDrop;
        return;
    }
    if (fStack.isEmpty())
        return; // a closing brace before the document began
    // Closing the colour table commits a last entry that had components but no ';'.
    if (fState.Destination == TDestination::ColorTable && fRed >= 0)
        ColorTableWord(";", 0); // a last colour without its ';'
    fState = fStack.takeLast();
    // The outermost group's brace ends Run; bytes after it are never read.
    fEnded = fStack.isEmpty(); // what follows the document is not part of it
}

void TRtfParser::ControlWord(QByteArrayView Word, bool HasParam, int Param)
{
    // Handled before the skip test so that \binN with a positive N jumps over N raw bytes even
    // when they look like braces or backslashes; the whole run counts as one fallback character.
    if (Word == "bin") {
        // Binary data is raw bytes, whatever they look like.
        if (HasParam && Param > 0)
            fPos += std::min<qsizetype>(Param, fIn.size() - fPos);
        if (fSkipChars > 0)
            --fSkipChars;
        return;
    }
    if (ConsumesSkippedChar())
        return;
    // The word right after \* makes its group skipped whatever the word is, so unknown optional
    // destinations never show their content.
    if (fIgnorableNext) {
        fIgnorableNext = false;
        fState.Destination = TDestination::Skip;
        return;
    }
    if (Destination(Word))
        return;
    // Inside the tables, words are read as table entries and never reach the character format.
    switch (fState.Destination) {
    case TDestination::FontTable: FontTableWord(Word, Param); return;
    case TDestination::ColorTable: ColorTableWord(Word, Param); return;
    default: break;
    }
    if (CharacterFormat(Word, HasParam, Param))
        return;
    Special(Word, HasParam, Param);
}

bool TRtfParser::Destination(QByteArrayView Word)
{
    if (Word == "fonttbl")
        fState.Destination = TDestination::FontTable;
    else if (Word == "colortbl")
        fState.Destination = TDestination::ColorTable;
    else if (IsSkippedDestination(Word))
        fState.Destination = TDestination::Skip;
    else
        return false;
    return true;
}

bool TRtfParser::CharacterFormat(QByteArrayView Word, bool HasParam, int Param)
{
    // No parameter or a nonzero one turns a toggle on, so \b is bold and \b0 ends it.
    const bool On = !HasParam || Param != 0;
    // Built on a copy so that pending text is flushed with the old format before fState changes.
    TGroupState Changed = fState;
    if (Word == "b")
        Changed.Bold = On;
    else if (Word == "i")
        Changed.Italic = On;
    else if (Word == "ul" || Word == "uld" || Word == "uldb" || Word == "ulw" || Word == "uldash")
        Changed.Underline = On;
    else if (Word == "ulnone")
        Changed.Underline = false;
    else if (Word == "fs")
        Changed.HalfPoints = std::clamp(Param, 0, 2000);
    else if (Word == "cf")
        Changed.Color = std::max(Param, 0);
    else if (Word == "f")
        Changed.CodePage = fFontCodePages.value(Param, 0);
    else if (Word == "plain") {
        // \plain resets the look but keeps the code page, alignment and destination.
        Changed.Bold = Changed.Italic = Changed.Underline = false;
        Changed.HalfPoints = Changed.Color = 0;
    } else if (Word == "pard")
        Changed.Alignment = Qt::AlignLeft;
    else if (Word == "ql")
        Changed.Alignment = Qt::AlignLeft;
    else if (Word == "qc")
        Changed.Alignment = Qt::AlignHCenter;
    else if (Word == "qr")
        Changed.Alignment = Qt::AlignRight;
    else if (Word == "qj")
        Changed.Alignment = Qt::AlignJustify;
    else if (Word == "uc")
        Changed.UnicodeSkip = std::clamp(Param, 0, 8);
    else
        return false;
    FlushText();
    fState = Changed;
    return true;
}

bool TRtfParser::Special(QByteArrayView Word, bool HasParam, int Param)
{
    static const struct { const char *Word; char16_t Char; } Characters[] = {
        {"tab", u'\t'}, {"cell", u'\t'}, {"line", 0x2028}, {"emdash", 0x2014}, {"endash", 0x2013},
        {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"bullet", 0x2022}, {"emspace", 0x2003}, {"enspace", 0x2002},
    };
    for (const auto &Entry : Characters) {
        if (Word == QByteArrayView(Entry.Word)) {
            Append(QChar(Entry.Char));
            return true;
        }
    }
    // Table rows and page or section breaks are all shown as new paragraphs.
    if (Word == "par" || Word == "row" || Word == "page" || Word == "sect") {
        Paragraph();
    } else if (Word == "u" && HasParam) {
        Unicode(Param);
    } else if (Word == "ansicpg" && Param > 0) {
        fDocCodePage = Param;
    } else {
        return false;
    }
    return true;
}

void TRtfParser::FontTableWord(QByteArrayView Word, int Param)
{
    if (Word == "f") {
        fFontBeingDefined = Param;
    } else if ((Word == "fcharset" || Word == "cpg") && fFontBeingDefined >= 0
               && (fFontCodePages.contains(fFontBeingDefined) || fFontCodePages.size() < MaxTableEntries)) {
        // \cpg names a code page directly; \fcharset goes through the charset mapping.
        fFontCodePages.insert(fFontBeingDefined, Word == "cpg" ? Param : CodePageOfCharset(Param));
    }
}

void TRtfParser::ColorTableWord(QByteArrayView Word, int Param)
{
    // Components outside 0 to 255 are clamped, so \red300 reads as 255.
    const int Component = std::clamp(Param, 0, 255);
    if (Word == "red")
        fRed = Component;
    else if (Word == "green")
        fGreen = Component;
    else if (Word == "blue")
        fBlue = Component;
    else if (Word == ";" && fColors.size() < MaxTableEntries) {
        // An entry without components is "automatic": the text keeps its colour.
        fColors.append(fRed < 0 && fGreen < 0 && fBlue < 0
                           ? QColor()
                           : QColor(std::max(fRed, 0), std::max(fGreen, 0), std::max(fBlue, 0)));
        fRed = fGreen = fBlue = -1;
    }
}

void TRtfParser::ControlSymbol(char Symbol)
{
    // \* only marks the next control word; it is not itself a skipped fallback character.
    if (Symbol == '*') {
        fIgnorableNext = true;
        return;
    }
    if (ConsumesSkippedChar())
        return;
    switch (Symbol) {
    case '\\':
    case '{':
    case '}': Append(QLatin1Char(Symbol)); break;
    case '~': Append(QChar(0x00A0)); break;
    case '_': Append(QChar(0x2011)); break;
    case '\r':
    case '\n': Paragraph(); break; // "\" at the end of a line is an old spelling of \par
    default: break;                // "\-", "\|", "\:" and others show nothing
    }
}

void TRtfParser::PlainByte(char Byte)
{
    // A raw byte at or above 0x80 is text in the current code page, buffered like \'hh.
    if (static_cast<unsigned char>(Byte) >= 0x80) {
        EightBit(static_cast<unsigned char>(Byte));
        return;
    }
    // The buffered bytes end here, so they are decoded before this ASCII character is appended.
    FlushBytes();
    if (ConsumesSkippedChar())
        return;
    if (fState.Destination == TDestination::ColorTable && Byte == ';') {
        ColorTableWord(";", 0);
        return;
    }
    // ';' closes a font definition, so a later \fcharset without \f is not credited to the
    // previous font.
    if (fState.Destination == TDestination::FontTable && Byte == ';')
        fFontBeingDefined = -1;
    Append(QLatin1Char(Byte));
}

void TRtfParser::EightBit(unsigned char Byte)
{
    if (ConsumesSkippedChar() || !TakesText())
        return;
    // Kept undecoded so both bytes of a double-byte character in code pages such as Shift_JIS
    // decode together.
    fPendingBytes.append(char(Byte));
}

void TRtfParser::Unicode(int Code)
{
    // Values above 32767 are written as negative numbers.
    const int Unit = Code < 0 ? Code + 65536 : Code;
    Append(Unit >= 0 && Unit <= 0xFFFF ? QChar(char16_t(Unit)) : QChar(QChar::ReplacementCharacter));
    // Set after the character so that the next UnicodeSkip characters, the ANSI fallback, are
    // dropped.
    fSkipChars = fState.UnicodeSkip;
}

void TRtfParser::Append(QChar Char)
{
    if (TakesText())
        fPendingText.append(Char);
}

bool TRtfParser::ConsumesSkippedChar()
{
    if (fSkipChars == 0)
        return false;
    --fSkipChars;
    return true;
}

bool TRtfParser::TakesText() const
{
    // The empty-stack test keeps anything before the first brace out of the document.
    return fState.Destination == TDestination::Text && !fStack.isEmpty() && fDroppedGroups == 0;
}

void TRtfParser::FlushBytes()
{
    if (fPendingBytes.isEmpty())
        return;
    // Decoded with the code page of the group the bytes were read in, which is why every state
    // change flushes first.
    fPendingText += Decode(CodePage(), fPendingBytes);
    fPendingBytes.clear();
}

void TRtfParser::FlushText()
{
    if (fPendingText.isEmpty())
        return;
    if (fPlain) {
        fPlainRest += fPendingText;
        fPendingText.clear();
        return;
    }
    const QTextCharFormat Format = CharFormat();
    // Only a change of format counts as a run; text of the same format in several flushes costs
    // nothing.
    if (Format != fRunFormat) {
        fRunFormat = Format;
        // Each change of format costs the layout; a document of millions is
        // shown plain from here on.
        if (++fRuns > TRtfReader::MaxRuns) {
            fPlain = true;
            // Called again with fPlain set, so the pending text goes to fPlainRest instead of the
            // document.
            FlushText();
            return;
        }
    }
    // Setting the block format before inserting lets an alignment word that came mid-paragraph
    // apply to the paragraph being written.
    fCursor.setBlockFormat(BlockFormat());
    InsertInPieces(fPendingText, Format);
    fPendingText.clear();
}

// A paragraph is laid out as a whole, so a long one is shown in pieces.
void TRtfParser::InsertInPieces(QStringView Text, const QTextCharFormat &Format)
{
    for (qsizetype From = 0; From < Text.size();) {
        const qsizetype Room = LinePieceLength - fBlockLength;
        // fBlockLength counts what the current block already holds, so the room is what is left of
        // one piece.
        if (Text.size() - From <= Room) {
            fCursor.insertText(Text.sliced(From).toString(), Format);
            fBlockLength += Text.size() - From;
            return;
        }
        // With under a quarter of a piece left, a new block starts rather than cutting a very
        // short piece.
        if (Room < LinePieceLength / 4) {
            NewPiece(Format);
            continue;
        }
        const qsizetype To = LinePieceEnd(Text, From, Room);
        fCursor.insertText(Text.sliced(From, To - From).toString(), Format);
        From = To;
        NewPiece(Format);
    }
}

void TRtfParser::NewPiece(const QTextCharFormat &Format)
{
    fCursor.insertBlock(BlockFormat(), Format);
    fBlockLength = 0;
}

void TRtfParser::InsertPlainRest()
{
    // The plain rest starts in a fresh block with default formats, so it takes neither the last
    // run's look nor its alignment.
    fCursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    fCursor.insertText(InLinePieces(fPlainRest));
    fCursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    fCursor.insertText(TRtfReader::PlainRestLine());
}

void TRtfParser::Paragraph()
{
    // A \par inside a skipped or dropped group must not break the visible text.
    if (!TakesText())
        return;
    FlushText();
    if (fPlain) {
        fPlainRest += QLatin1Char('\n');
        return;
    }
    // The closing paragraph gets the alignment current at \par before a new block, with the same
    // formats, is opened.
    fCursor.setBlockFormat(BlockFormat());
    fCursor.insertBlock(BlockFormat(), CharFormat());
    fBlockLength = 0;
}

QTextCharFormat TRtfParser::CharFormat() const
{
    QTextCharFormat Format;
    if (fState.Bold)
        Format.setFontWeight(QFont::Bold);
    if (fState.Italic)
        Format.setFontItalic(true);
    if (fState.Underline)
        Format.setFontUnderline(true);
    // \fs counts half-points: \fs24 gives 12 points; 0 leaves the document's default size.
    if (fState.HalfPoints > 0)
        Format.setFontPointSize(fState.HalfPoints / 2.0);
    // Index 0, an index past the table and an automatic entry all leave the default colour.
    if (fState.Color > 0 && fState.Color < fColors.size() && fColors[fState.Color].isValid())
        Format.setForeground(fColors[fState.Color]);
    return Format;
}

QTextBlockFormat TRtfParser::BlockFormat() const
{
    QTextBlockFormat Format;
    Format.setAlignment(fState.Alignment);
    return Format;
}

int TRtfParser::CodePage() const
{
    // A font's code page from \f wins over the document's \ansicpg.
    return fState.CodePage > 0 ? fState.CodePage : fDocCodePage;
}

} // namespace

QString TRtfReader::PlainRestLine()
{
    return QStringLiteral("... showing the rest as plain text: the document changes its formatting more than %1 times")
        .arg(MaxRuns);
}

bool TRtfReader::LooksLikeRtf(QByteArrayView Head)
{
    return Head.startsWith("{\\rtf");
}

bool TRtfReader::Read(QByteArrayView Rtf, QTextDocument &Document)
{
    // Cleared even when the input is not RTF, so a false result leaves an empty document.
    Document.clear();
    if (!LooksLikeRtf(Rtf))
        return false;
    const bool Undo = Document.isUndoRedoEnabled();
    // Undo is off during the parse so the inserts are not recorded, and the caller's setting is
    // put back afterwards.
    Document.setUndoRedoEnabled(false);
    TRtfParser(Rtf, Document).Run();
    Document.setUndoRedoEnabled(Undo);
    return true;
}
