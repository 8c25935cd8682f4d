/*
 * Drives one rename in steps. Run checks that the item is still there and asks for a name through
 * the asker. The typed name arrives later in Answer, which either asks again after an unacceptable
 * name or renames without replacing anything. A successful rename is then added as a log-only
 * record and executed forward, so it gets a history line and can be undone. fAsking makes sure an
 * answer counts only while a question is open.
 */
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

void TRenameCommand::Run(const QString &Path, bool IsDir)
{
    fPath = Path;
    fFolder = IsDir && TListedItem::IsRealFolder(Path);
    // NewPath reports nothing until this run ends in a rename.
    fNewPath.reset();
    if (!TListedItem::StillThere(Path, fFolder)) {
        TMessageService::Instance().Inform(QString::fromLatin1(Vanished));
        return;
    }
    Ask();
}

void TRenameCommand::Ask()
{
    const QString Caption = fFolder ? QStringLiteral("Tidymoor - Change Folder Name")
                                    : QStringLiteral("Tidymoor - Change File Name");
    const QString Prompt = fFolder ? QStringLiteral("New Folder Name") : QStringLiteral("New Filename");
    fAsking = true;
    fAsker.AskName(Caption, Prompt, QFileInfo(fPath).fileName());
}

void TRenameCommand::Answer(const std::optional<QString> &Typed)
{
    // A late or repeated answer finds no open question and is ignored; the flag is cleared before
    // handling so that a new question can set it again.
    if (!fAsking)
        return;
    fAsking = false;
    // Spaces around an unchanged name are no change; the name itself is never trimmed.
    if (!Typed || Typed->trimmed() == QFileInfo(fPath).fileName().trimmed())
        return;
    // The new path stays in the item's own folder; after an unacceptable name, choosing Cancel
    // ends the command with no new path.
    if (TFileNameRules::IsAcceptableName(*Typed))
        fNewPath = RenameTo(QFileInfo(fPath).path() + QLatin1Char('/') + *Typed);
    else if (TypeAgain())
        Ask();
}

bool TRenameCommand::TypeAgain() const
{
    return TMessageService::Instance().Ask(QString::fromLatin1(InvalidName),
                                           TMessageService::Ok | TMessageService::Cancel, TMessageService::Ok)
           == TMessageService::Ok;
}

std::optional<QString> TRenameCommand::RenameTo(const QString &NewPath)
{
    const TFileOpResult Result = TSafeFileOps::RenameNoReplace(fPath, NewPath);
    // EEXIST from the no-replace rename means the name is taken; any other failure shows its own
    // text, and both end the command unrenamed.
    if (Result.Error() == EEXIST) {
        TMessageService::Instance().Inform(QString::fromLatin1(NameTaken));
        return std::nullopt;
    }
    if (!Result.Ok()) {
        TMessageService::Instance().Inform(QStringLiteral("The file / folder rename failed: ") + Result.ErrorString());
        return std::nullopt;
    }
    // The rename is done; the record writes its history line and makes it undoable.
    TOpRequest Op = TOpRequest::Of(otRename, fPath, NewPath, fOps.GetNextSeq());
    Op.IsDir = fFolder;
    Op.LogOnly = true; // the rename is made here, without the record
    const int Index = fOps.AddOp(Op);
    // Executed forward (Undo false); the record carries out nothing itself because LogOnly is set.
    fOps.ExecuteOp(Index, false);
    return NewPath;
}
