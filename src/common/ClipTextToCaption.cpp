/*
 * Fits a caption to a button. CaptionColumns turns a pixel width into a character count, Graphemes
 * splits the trimmed text into user-perceived characters, and Clip drops the surplus from the end
 * or the middle. The "&" doubling comes after clipping, so doubled ampersands do not count against
 * Columns.
 */
#include "common/ClipTextToCaption.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

const QString Ellipsis = QStringLiteral("...");

QStringList Graphemes(const QString &Text)
{
    QStringList Result;
    QTextBoundaryFinder Finder(QTextBoundaryFinder::Grapheme, Text);
    qsizetype Start = 0;
    for (qsizetype End = Finder.toNextBoundary(); End != -1; End = Finder.toNextBoundary()) {
        Result.append(Text.mid(Start, End - Start));
        Start = End;
    }
    return Result;
}

QString Clip(const QStringList &Characters, int Columns, TClipMode Mode)
{
    if (Mode == TClipMode::AtEnd) {
        // Example: 10 columns keep 6 graphemes, which gives 9 with the ellipsis.
        const int Keep = std::max(0, Columns - 4);
        return Characters.mid(0, Keep).join(QString()) + Ellipsis;
    }
    // Example: 10 columns give Half 3, so the first 3, "..." and the last 3.
    const int Half = std::max(0, (Columns - 3) / 2);
    return Characters.mid(0, Half).join(QString()) + Ellipsis
        + Characters.mid(Characters.size() - Half).join(QString());
}

} // namespace

int CaptionColumns(const QFontMetrics &Metrics, int Width)
{
    // At least 1, so a font without width never divides by zero.
    const int Letter = std::max(1, Metrics.horizontalAdvance(QLatin1Char('X')));
    return Width / Letter - 1;
}

QString ClipTextToCaption(const QString &Text, int Columns, TClipMode Mode)
{
    const QString Trimmed = Text.trimmed();
    if (Trimmed.isEmpty())
        return QString();
    const QStringList Characters = Graphemes(Trimmed);
    QString Caption = Columns < Characters.size() ? Clip(Characters, Columns, Mode) : Trimmed;
    return Caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString ClipTextToCaption(const QString &Text, const QFont &Font, int Width, TClipMode Mode)
{
    return ClipTextToCaption(Text, CaptionColumns(QFontMetrics(Font), Width), Mode);
}
