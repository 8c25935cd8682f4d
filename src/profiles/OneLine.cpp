/*
 * Copies Text and replaces each Other_Control character, for example tab, CR or LF, with one
 * space, so the length stays the same.
 */
#include "profiles/OneLine.h"

QString OneLine(const QString &Text)
{
    QString Result = Text;
    for (QChar &Ch : Result) {
        if (Ch.category() == QChar::Other_Control)
            Ch = QLatin1Char(' ');
    }
    return Result;
}
