/*
 * Cuts overlong lines for display only. A quick scan first decides whether any line exceeds
 * LinePieceLength, and short text is returned untouched. Otherwise the text is rebuilt line by
 * line, with each long line split at LinePieceEnd boundaries by added line ends.
 */
#include "preview/LinePieces.h"

namespace {

bool HasLongLine(QStringView Text)
{
    for (qsizetype Start = 0; Start < Text.size();) {
        qsizetype End = Text.indexOf(QLatin1Char('\n'), Start);
        if (End < 0)
            End = Text.size();
        if (End - Start > LinePieceLength)
            return true;
        Start = End + 1;
    }
    return false;
}

void AppendInPieces(QString &Shown, QStringView Line)
{
    for (qsizetype From = 0; From < Line.size();) {
        const qsizetype To = LinePieceEnd(Line, From);
        if (From > 0)
            Shown += QLatin1Char('\n');
        Shown += Line.sliced(From, To - From);
        From = To;
    }
}

} // namespace

qsizetype LinePieceEnd(QStringView Text, qsizetype From, qsizetype Room)
{
    Room = qMax<qsizetype>(Room, 2);
    const qsizetype Hard = From + Room;
    if (Hard >= Text.size())
        return Text.size();
    // Searches back from the hard limit through the last quarter of Room. With Room 1000 and From
    // 0, a blank at index 850 ends the piece at 851; with no blank in indexes 750 to 999, the cut
    // is at 1000.
    for (qsizetype At = Hard; At > Hard - Room / 4; --At) {
        if (Text[At - 1].isSpace())
            return At;
    }
    // Stepping back one keeps a surrogate pair whole, and since Room is at least 2 the piece is
    // never empty.
    return Text[Hard].isLowSurrogate() ? Hard - 1 : Hard;
}

QString InLinePieces(const QString &Text)
{
    if (!HasLongLine(Text))
        return Text;
    QString Shown;
    Shown.reserve(Text.size() + Text.size() / LinePieceLength + 1);
    for (qsizetype Start = 0; Start <= Text.size();) {
        qsizetype End = Text.indexOf(QLatin1Char('\n'), Start);
        if (End < 0)
            End = Text.size();
        AppendInPieces(Shown, QStringView(Text).sliced(Start, End - Start));
        if (End < Text.size())
            Shown += QLatin1Char('\n');
        Start = End + 1;
    }
    return Shown;
}
