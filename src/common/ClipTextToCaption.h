#pragma once

#include <QString>

class QFont;
class QFontMetrics;

// Where a caption that is too long loses its characters: names keep their start,
// paths keep their start and their end.
enum class TClipMode { AtEnd, InMiddle };

// How many characters of a caption fit on a button Width pixels wide: the
// button's font is monospaced, so one letter's width tells; one character is kept
// free for the button's margins. May be 0 or negative on very narrow buttons.
int CaptionColumns(const QFontMetrics &Metrics, int Width);

// Shortens Text (trimmed) to Columns characters with "..." at the end or in the
// middle, and doubles every "&" so that the button shows it instead of taking it
// as a mnemonic. A character is a grapheme cluster: a surrogate pair or a letter
// with its combining marks is kept or dropped whole. Blank text gives "".
QString ClipTextToCaption(const QString &Text, int Columns, TClipMode Mode);

// The same for a button of that font and width.
QString ClipTextToCaption(const QString &Text, const QFont &Font, int Width, TClipMode Mode);
