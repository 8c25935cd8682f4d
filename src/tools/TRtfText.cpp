/*
 * Turns RTF bytes into plain text in one left-to-right pass and puts it into the document. Groups
 * that start with one of the listed destinations are skipped whole by jumping to their matching
 * brace. Control words add only a newline or a tab, and \'hh escapes become one Latin-1 character.
 * Other escaped characters are kept as they are, while braces and raw line breaks are dropped. The
 * result is trimmed before setPlainText.
 */
#include "tools/TRtfText.h"

#include <QTextDocument>

#include <cctype>

namespace {

bool SkipsGroup(const QByteArray &Rtf, int Open)
{
    static const QByteArray Skipped[] = {"{\\*", "{\\fonttbl", "{\\colortbl", "{\\stylesheet", "{\\info", "{\\pict"};
    for (const QByteArray &Start : Skipped)
        if (Rtf.mid(Open, Start.size()) == Start)
            return true;
    return false;
}

// Counts brace depth from the opening brace and returns the index of the brace that brings it back
// to zero; a backslash skips the next byte, so \{ and \} are not counted, and unbalanced input
// returns the size, which ends the outer loop.
int GroupEnd(const QByteArray &Rtf, int Open)
{
    int Depth = 0;
    for (int I = Open; I < Rtf.size(); ++I) {
        if (Rtf.at(I) == '\\')
            ++I;
        else if (Rtf.at(I) == '{')
            ++Depth;
        else if (Rtf.at(I) == '}' && --Depth == 0)
            return I;
    }
    return Rtf.size();
}

// Reads the control word at I (just after the backslash); returns its end.
int ControlWord(const QByteArray &Rtf, int I, QString &Text)
{
    int End = I;
    while (End < Rtf.size() && std::isalpha(static_cast<unsigned char>(Rtf.at(End))))
        ++End;
    const QByteArray Word = Rtf.mid(I, End - I);
    // A numeric parameter, such as -12 in \fi-12, and one delimiting space belong to the word and
    // are consumed with it.
    while (End < Rtf.size() && (std::isdigit(static_cast<unsigned char>(Rtf.at(End))) || Rtf.at(End) == '-'))
        ++End;
    if (End < Rtf.size() && Rtf.at(End) == ' ')
        ++End;
    if (Word == "par" || Word == "line")
        Text += QLatin1Char('\n');
    else if (Word == "tab")
        Text += QLatin1Char('\t');
    return End;
}

} // namespace

void LoadRtfDocument(const QByteArray &Rtf, QTextDocument &Document)
{
    QString Text;
    for (int I = 0; I < Rtf.size(); ++I) {
        const char Ch = Rtf.at(I);
        if (Ch == '{' && SkipsGroup(Rtf, I)) {
            I = GroupEnd(Rtf, I);
        } else if (Ch == '\\' && I + 1 < Rtf.size()) {
            const char Next = Rtf.at(I + 1);
            if (std::isalpha(static_cast<unsigned char>(Next))) {
                I = ControlWord(Rtf, I + 1, Text) - 1;
            } else if (Next == '\'' && I + 3 < Rtf.size()) {
                // For \'e9 the two bytes after the quote are read as hex; I += 3 plus the loop
                // step moves past them.
                Text += QString::fromLatin1(QByteArray::fromHex(Rtf.mid(I + 2, 2)));
                I += 3;
            } else {
                Text += QLatin1Char(Next);
                ++I;
            }
        } else if (Ch != '{' && Ch != '}' && Ch != '\r' && Ch != '\n') {
            Text += QLatin1Char(Ch);
        }
    }
    Document.setPlainText(Text.trimmed());
}
