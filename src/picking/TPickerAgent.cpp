#include "picking/TPickerAgent.h"

#include "profiles/TContractError.h"

#include <algorithm>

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
    std::sort(Files.begin(), Files.end(), [](const TPickedFile &A, const TPickedFile &B) {
        const int Order = A.Path.compare(B.Path, Qt::CaseInsensitive);
        return Order != 0 ? Order < 0 : A.Path < B.Path;
    });
    Files.erase(std::unique(Files.begin(), Files.end()), Files.end());
    fPickedFiles = std::move(Files);
}

void TPickerAgent::RemovePickedFile(const QString &Path)
{
    fPickedFiles.removeIf([&Path](const TPickedFile &File) { return File.Path == Path; });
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
