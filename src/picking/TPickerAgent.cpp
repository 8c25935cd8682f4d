/*
 * Keeps the state of one move or copy interaction. SetPickedFiles orders the files
 * case-insensitively, with the exact path breaking ties, and drops exact duplicates. When every
 * path is ASCII, the sort key skips the prefix all paths share and lowers only A–Z; any other path
 * switches to Unicode case folding. Click turns a picker button into a request, but only once a
 * stage is set.
 */
#include "picking/TPickerAgent.h"

#include "common/TContractError.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace {

bool IsAscii(const TPickedFile &File)
{
    // Compares UTF-16 code units, so any non-ASCII character fails.
    return std::all_of(File.Path.cbegin(), File.Path.cend(), [](QChar Char) { return Char.unicode() < 0x80; });
}

// The length of the part that all paths share.
qsizetype CommonPrefix(const QList<TPickedFile> &Files)
{
    // Shrinks the common length against each path: "/a/b/x", "/a/b/y" and "/a/c" first differ at
    // index 3 ('b' vs 'c'), giving 3.
    if (Files.isEmpty())
        return 0;
    const QString &First = Files.first().Path;
    qsizetype Common = First.size();
    for (const TPickedFile &File : Files) {
        qsizetype I = 0;
        while (I < Common && I < File.Path.size() && File.Path.at(I) == First.at(I))
            ++I;
        Common = I;
    }
    return Common;
}

// Case-insensitive order as the list shows it (Fold gives the key), the exact
// path breaking ties; duplicates are exact, since Linux names differ by case.
template <typename TFold>
QList<TPickedFile> SortedUnique(const QList<TPickedFile> &Files, TFold Fold)
{
    // Holds pointers into Files, which outlives Keyed within this function.
    struct TKeyed
    {
        std::invoke_result_t<TFold, const QString &> Folded;
        const TPickedFile *File;
        bool operator<(const TKeyed &Other) const
        {
            // "B.txt" and "b.txt" fold to the same key, so the exact comparison decides, putting
            // "B.txt" first because 'B' has the lower code.
            return Folded != Other.Folded ? Folded < Other.Folded : File->Path < Other.File->Path;
        }
    };
    std::vector<TKeyed> Keyed;
    Keyed.reserve(size_t(Files.size()));
    for (const TPickedFile &File : Files)
        Keyed.push_back({Fold(File.Path), &File});
    // Already-ordered input skips the sort.
    if (!std::is_sorted(Keyed.cbegin(), Keyed.cend()))
        std::sort(Keyed.begin(), Keyed.end());
    QList<TPickedFile> Sorted;
    Sorted.reserve(Files.size());
    for (const TKeyed &Entry : Keyed) {
        // Equal paths have equal keys and so sit next to each other; comparing with the last
        // appended entry is enough to drop them.
        if (Sorted.isEmpty() || Sorted.last().Path != Entry.File->Path)
            Sorted.append(*Entry.File);
    }
    return Sorted;
}

} // namespace

void TPickerAgent::SetPickedFiles(QList<TPickedFile> Files)
{
    // One non-ASCII path sends the whole list through the Unicode folding, so every key is built
    // the same way.
    if (!std::all_of(Files.cbegin(), Files.cend(), IsAscii)) {
        fPickedFiles = SortedUnique(Files, [](const QString &Path) { return Path.toCaseFolded(); });
        return;
    }
    // The usual case: the folded key of an ASCII path is the part after what all
    // paths share, lowered, short enough to need no allocation of its own.
    const qsizetype Common = CommonPrefix(Files);
    fPickedFiles = SortedUnique(Files, [Common](const QString &Path) {
        // The shared prefix is identical in every path, so leaving it out of the key does not
        // change the order.
        std::string Folded(size_t(Path.size() - Common), '\0');
        for (qsizetype I = Common; I < Path.size(); ++I) {
            const char Char = char(Path.at(I).unicode());
            // Every code unit is below 0x80 here, so the char cast keeps it; only 'A'..'Z' shift,
            // for example 'Q' becomes 'q'.
            Folded[size_t(I - Common)] = Char >= 'A' && Char <= 'Z' ? char(Char - 'A' + 'a') : Char;
        }
        return Folded;
    });
}

void TPickerAgent::RemovePickedFile(const QString &Path)
{
    // Exact, case-sensitive match of the path.
    fPickedFiles.removeIf([&Path](const TPickedFile &File) { return File.Path == Path; });
}

void TPickerAgent::RemovePickedFiles(const QSet<QString> &Paths)
{
    if (!Paths.isEmpty())
        fPickedFiles.removeIf([&Paths](const TPickedFile &File) { return Paths.contains(File.Path); });
}

QStringList TPickerAgent::PickedPaths() const
{
    QStringList Paths;
    Paths.reserve(fPickedFiles.size());
    for (const TPickedFile &File : fPickedFiles)
        Paths << File.Path;
    return Paths;
}

TPickerClick TPickerAgent::Click(int RowTag, const QString &Text) const
{
    // Throws TContractError when no stage is set, before RowTag is looked at.
    if (fStage == TPickerStage::None)
        throw TContractError(QStringLiteral("(TPickerAgent.Click) Incorrect set-up"));
    if (RowTag == -1)
        return {TPickerClick::EditProfile, QString(), -1, fPickExtensions};
    // The stage alone decides between profile and folder; Text and RowTag pass through unchanged.
    return {fStage == TPickerStage::Profile ? TPickerClick::PickProfile : TPickerClick::PickFolder, Text, RowTag, {}};
}
