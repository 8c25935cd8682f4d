#include "fileops/TRenameCommand.h"

#include "common/TFileNameRules.h"
#include "common/TMessageService.h"
#include "fileops/TFileOps.h"
#include "fileops/TListedItem.h"
#include "platform/TSafeFileOps.h"

#include <QFileInfo>

#include <cerrno>

const char TRenameCommand::InvalidName[] = "Contains invalid characters. Please try again.";
const char TRenameCommand::NameTaken[] = "A file or folder with that name already exists.";
const char TRenameCommand::Vanished[] =
    "One or more files were removed from this folder outside of Tidymoor's control. You may need to refresh "
    "the list.";

TRenameCommand::TRenameCommand(TFileOps &Ops, TAsker &Asker) : fOps(Ops), fAsker(Asker) {}

std::optional<QString> TRenameCommand::Run(const QString &Path, bool IsDir)
{
    const bool Folder = IsDir && TListedItem::IsRealFolder(Path);
    if (!TListedItem::StillThere(Path, Folder)) {
        TMessageService::Instance().Inform(QString::fromLatin1(Vanished));
        return std::nullopt;
    }
    const QFileInfo Info(Path);
    const std::optional<QString> Typed = AskForName(Info.fileName(), Folder);
    if (!Typed)
        return std::nullopt;
    return RenameTo(Path, Info.path() + QLatin1Char('/') + *Typed, Folder);
}

std::optional<QString> TRenameCommand::AskForName(const QString &Name, bool IsDir) const
{
    const QString Caption = IsDir ? QStringLiteral("Tidymoor - Change Folder Name")
                                  : QStringLiteral("Tidymoor - Change File Name");
    const QString Prompt = IsDir ? QStringLiteral("New Folder Name") : QStringLiteral("New Filename");
    for (;;) {
        const std::optional<QString> Typed = fAsker.AskName(Caption, Prompt, Name);
        // Spaces around an unchanged name are no change; the name itself is never trimmed.
        if (!Typed || Typed->trimmed() == Name.trimmed())
            return std::nullopt;
        if (TFileNameRules::IsAcceptableName(*Typed))
            return Typed;
        if (TMessageService::Instance().Ask(QString::fromLatin1(InvalidName),
                                            TMessageService::Ok | TMessageService::Cancel, TMessageService::Ok)
            != TMessageService::Ok)
            return std::nullopt;
    }
}

std::optional<QString> TRenameCommand::RenameTo(const QString &Path, const QString &NewPath, bool IsDir)
{
    const TFileOpResult Result = TSafeFileOps::RenameNoReplace(Path, NewPath);
    if (Result.Error() == EEXIST) {
        TMessageService::Instance().Inform(QString::fromLatin1(NameTaken));
        return std::nullopt;
    }
    if (!Result.Ok()) {
        TMessageService::Instance().Inform(QStringLiteral("The file / folder rename failed: ") + Result.ErrorString());
        return std::nullopt;
    }
    // The rename is done; the record writes its history line and makes it undoable.
    TOpRequest Op = TOpRequest::Of(otRename, Path, NewPath, fOps.GetNextSeq());
    Op.IsDir = IsDir;
    Op.LogOnly = true; // the rename is made here, without the record
    const int Index = fOps.AddOp(Op);
    fOps.ExecuteOp(Index, false);
    return NewPath;
}
