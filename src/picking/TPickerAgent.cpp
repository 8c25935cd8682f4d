#include "picking/TPickerAgent.h"

#include "common/TContractError.h"

#include <algorithm>
#include <vector>

void TPickerAgent::SetTransportingStatus(bool Value)
{
    if (fTransportingChanged)
        fTransportingChanged(Value);
    fTransporting = Value;
}

void TPickerAgent::SetPickedFiles(QList<TPickedFile> Files)
{
    // Case-insensitive order as the list shows it, the exact path breaking ties;
    // duplicates are exact, since Linux names differ by case.
    struct TKeyed
    {
        QString Folded;
        TPickedFile File;
        bool operator<(const TKeyed &Other) const
        {
            return Folded != Other.Folded ? Folded < Other.Folded : File.Path < Other.File.Path;
        }
    };
    std::vector<TKeyed> Keyed;
    Keyed.reserve(size_t(Files.size()));
    for (TPickedFile &File : Files)
        Keyed.push_back({File.Path.toCaseFolded(), std::move(File)});
    std::sort(Keyed.begin(), Keyed.end());
    fPickedFiles.clear();
    fPickedFiles.reserve(qsizetype(Keyed.size()));
    for (TKeyed &Entry : Keyed) {
        if (fPickedFiles.isEmpty() || fPickedFiles.last().Path != Entry.File.Path)
            fPickedFiles.append(std::move(Entry.File));
    }
}

void TPickerAgent::RemovePickedFile(const QString &Path)
{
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

void TPickerAgent::CallTheRealCallback(int RowTag, const QString &Text) const
{
    const bool Editing = RowTag == -1;
    const TPickerAgentCallback &Callback = Editing ? fProfileEditingCallBack : fSelectionMadeCallBack;
    if (!Callback)
        throw TContractError(QStringLiteral("(TPickerAgent.CallTheRealCallback) Incorrect set-up"));
    if (Editing)
        Callback(QString(), -1, fPickExtensions);
    else
        Callback(Text, RowTag, QStringList());
}

void TPickerAgent::Reset()
{
    fMovingOrCopying = TPickerAgentMoveOrCopySet::mcNeither;
    SetTransportingStatus(false);
}
