/*
 * Orders file names naturally and case-insensitively, and builds the list order on top of that
 * with folders ahead of files. Digit runs in both names are compared as numbers and everything
 * else character by character after case folding.
 */
#include "preview/TFileEntry.h"

namespace {

bool IsDigit(QChar Ch)
{
    return Ch >= QLatin1Char('0') && Ch <= QLatin1Char('9');
}

// Compares the digit runs starting at IA and IB by value and moves past them.
int CompareNumbers(const QString &A, qsizetype &IA, const QString &B, qsizetype &IB)
{
    // Leading zeros are skipped so "007" and "7" compare equal by value; a longer remaining run is
    // then the larger number, and runs of equal length compare digit by digit.
    while (IA < A.size() && A[IA] == QLatin1Char('0'))
        ++IA;
    while (IB < B.size() && B[IB] == QLatin1Char('0'))
        ++IB;
    qsizetype EndA = IA, EndB = IB;
    while (EndA < A.size() && IsDigit(A[EndA]))
        ++EndA;
    while (EndB < B.size() && IsDigit(B[EndB]))
        ++EndB;
    int Result = 0;
    if (EndA - IA != EndB - IB)
        Result = EndA - IA < EndB - IB ? -1 : 1;
    else
        Result = QStringView(A).mid(IA, EndA - IA).compare(QStringView(B).mid(IB, EndB - IB));
    IA = EndA;
    IB = EndB;
    return Result;
}

} // namespace

int TFileNameOrder::CompareNames(const QString &A, const QString &B)
{
    qsizetype IA = 0, IB = 0;
    // Example: "file2" against "file10": the letters match, then the runs "2" and "10" differ in
    // length, so the result is -1.
    while (IA < A.size() && IB < B.size()) {
        if (IsDigit(A[IA]) && IsDigit(B[IB])) {
            if (const int Numbers = CompareNumbers(A, IA, B, IB))
                return Numbers;
            // Equal numbers leave both indexes past their runs, so the scan goes on after them.
            continue;
        }
        const QChar CA = A[IA].toCaseFolded(), CB = B[IB].toCaseFolded();
        if (CA != CB)
            return CA < CB ? -1 : 1;
        ++IA;
        ++IB;
    }
    // When one name still has characters left it sorts later: "a" comes before "ab".
    if (IA < A.size() || IB < B.size())
        return IA < A.size() ? 1 : -1;
    // Names that tie so far, such as "File" and "file" or "007" and "7", fall back to the exact
    // comparison, so distinct names never compare equal.
    return A.compare(B);
}

bool TFileNameOrder::operator()(const TFileEntry &A, const TFileEntry &B) const
{
    if (A.IsFolder != B.IsFolder)
        return A.IsFolder;
    return CompareNames(A.Name, B.Name) < 0;
}
