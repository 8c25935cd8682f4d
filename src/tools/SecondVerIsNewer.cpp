/*
 * Compares two dotted version strings part by part. Parts splits each string on dots, line breaks
 * and quote marks, and it rejects any part that is not plain decimal or is above MaxPart.
 * SecondVerIsNewer then decides at the first part where the two differ.
 */
#include "tools/SecondVerIsNewer.h"

#include "common/TTrace.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

constexpr int MaxPart = 9999;

// The numeric parts, or nothing when one of them is not a number up to MaxPart.
std::optional<QList<int>> Parts(const QString &Version)
{
    static const QRegularExpression Separators(QStringLiteral("[.\\r\\n\"']"));
    const QStringList Texts = Version.trimmed().split(Separators, Qt::SkipEmptyParts);
    QList<int> Numbers;
    for (const QString &Text : Texts) {
        // toInt alone would also take a signed text such as "-1", so this check keeps only the
        // digits 0 to 9.
        const bool Decimal = std::all_of(Text.begin(), Text.end(), [](QChar Ch) { return Ch >= u'0' && Ch <= u'9'; });
        bool Fits = false;
        const int Number = Text.toInt(&Fits);
        if (!Decimal || !Fits || Number > MaxPart)
            return std::nullopt;
        Numbers.append(Number);
    }
    return Numbers;
}

} // namespace

bool SecondVerIsNewer(const QString &First, const QString &Second)
{
    TRACK_ROUTINE("SecondVerIsNewer");
    const std::optional<QList<int>> Old = Parts(First);
    const std::optional<QList<int>> New = Parts(Second);
    // Both lists must have the same number of parts, so "1.2" against "1.2.0" is never newer. Two
    // blank strings give empty lists and also count as not newer.
    if (!Old || !New || Old->isEmpty() || Old->size() != New->size())
        return false;
    for (int I = 0; I < Old->size(); ++I) {
        if (Old->at(I) != New->at(I))
            return New->at(I) > Old->at(I);
    }
    return false;
}
