#pragma once

#include <QStringList>

// What the explanation panel shows: a large caption and lines below it.
struct TExplanation
{
    QString Caption;
    Qt::Alignment Alignment = Qt::AlignHCenter;
    QStringList Lines; // an empty entry is an empty line

    bool operator==(const TExplanation &Other) const
    {
        return Caption == Other.Caption && Alignment == Other.Alignment && Lines == Other.Lines;
    }
};
