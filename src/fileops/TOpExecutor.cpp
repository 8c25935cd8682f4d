#include "fileops/TOpExecutor.h"

#include "common/TMessageService.h"
#include "common/TTrace.h"
#include "fileops/TFile.h"
#include "fileops/THistoryWriter.h"
#include "fileops/TRecycler.h"
#include "platform/TDestinationCheck.h"
#include "platform/TSafeFileOps.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <utility>

namespace {

TFileOpResult Unavailable(const QString &Text)
{
    return TResult::Failure(Text, ENOTSUP);
}

} // namespace

TOpExecutor::TOpExecutor(TFile &File, bool Undo, const TOpContext &Context)
    : fFile(File), fUndo(Undo), fContext(Context), fFrom(File.SourcePath()), fTo(File.DestPath())
{
    if (Undo && File.OpType() != otDelete)
        std::swap(fFrom, fTo);
}

bool TOpExecutor::Run()
{
    if (fFile.LogOnly() && !fUndo)
        return LogOnlyRename();
    switch (fFile.OpType()) {
    case otCopy:
        return StillAsMade() && (fUndo ? UndoCopy() : Copy());
    case otMove:
        return StillAsMade() && Move();
    case otRename:
        return StillAsMade() && Rename();
    case otDelete:
        if (fFile.PermDelete())
            return fUndo || DeletePermanently();
        return fUndo ? RestoreFromTrash() : Recycle();
    }
    return false;
}

bool TOpExecutor::LogOnlyRename()
{
    // The change was made elsewhere; only a rename leaves a line.
    if (fFile.OpType() == otRename)
        Log(TransferText(), QStringLiteral("RENAME"), true, NoteMade(TFileOpResult::Success()).ErrorString());
    return true;
}

bool TOpExecutor::StillAsMade()
{
    // An undo takes back only the very file this record put there: one edited or
    // replaced since is the user's and stays.
    if (!fUndo || !TSafeFileOps::Exists(fFrom) || (fFile.Made() && TFileStamp::Of(fFrom) == fFile.Made()))
        return true;
    return FinishTransfer(
        TResult::Failure(QStringLiteral("\"%1\" was changed or replaced since; it was left as it is").arg(fFrom),
                         EEXIST));
}

const TFileOpResult &TOpExecutor::NoteMade(const TFileOpResult &Result)
{
    if (Result.Ok() && !fUndo)
        fFile.SetMade(Result.SameItem && fFile.SourceStamp() ? fFile.SourceStamp() : TFileStamp::Of(fTo));
    return Result;
}

bool TOpExecutor::CreateTargetFolder(const QString &Folder)
{
    // A folder on a drive that is not there, or a file in the folder's place,
    // is never made over: the user hears why instead of the question.
    if (const QString Problem = TDestinationCheck::PlaceProblem(Folder); !Problem.isEmpty()) {
        Log(TransferText(), TransferCategory(), false, Problem);
        Warn(Problem);
        return false;
    }
    const QString Question = QStringLiteral("The ") + Folder + QStringLiteral(" destination folder ")
                             + QStringLiteral("does not  exist. Create it?");
    if (!fContext.Messages
        || fContext.Messages->Ask(Question, TMessageService::Ok | TMessageService::Cancel, TMessageService::Ok)
               != TMessageService::Ok)
        return false;
    if (QDir().mkpath(Folder))
        return true;
    const QString Error = QStringLiteral("Something went wrong creating the folder ") + Folder + QLatin1Char('/');
    Log(TransferText(), TransferCategory(), false, Error);
    Warn(Error);
    return false;
}

// A missing folder shows as the step's ENOENT (ENOTDIR when a file stands in its
// path), so the usual case, a folder that is
// there, costs no look of its own; nothing is made before the folder is looked up.
bool TOpExecutor::Transfer(const std::function<TFileOpResult()> &Step)
{
    // The folder the file goes to: the record's destination forward, its source
    // folder when undoing. A relative path (one from another system too) would
    // land in the working folder.
    const QString Folder = fUndo ? fFile.SourceDir() : fFile.DestDir();
    if (!Folder.startsWith(QLatin1Char('/')))
        return FinishTransfer(TResult::Failure(TDestinationCheck::NotLocalText(Folder), EINVAL));
    TFileOpResult Result = Step();
    if ((Result.Error() == ENOENT || Result.Error() == ENOTDIR) && !QFileInfo(Folder).isDir()) {
        if (!CreateTargetFolder(Folder))
            return false;
        Result = Step();
    }
    return FinishTransfer(NoteMade(Result));
}

bool TOpExecutor::Copy()
{
    return Transfer([this] { return TSafeFileOps::Copy(fFrom, fTo, fFile.Overwrite(), fContext.Copy); });
}

bool TOpExecutor::UndoCopy()
{
    // The original is still where the copy came from: the copy is only removed.
    if (TSafeFileOps::Exists(fTo))
        return FinishTransfer(TSafeFileOps::RemoveFile(fFrom));
    return Transfer([this] { return TSafeFileOps::Move(fFrom, fTo, false, fContext.Copy); });
}

bool TOpExecutor::Move()
{
    // An undo never replaces whatever has come to stand at the file's old place.
    return Transfer([this] { return TSafeFileOps::Move(fFrom, fTo, fFile.Overwrite() && !fUndo, fContext.Copy); });
}

bool TOpExecutor::Rename()
{
    return Finish(TransferText(), TransferCategory(), NoteMade(TSafeFileOps::RenameNoReplace(fFrom, fTo)));
}

bool TOpExecutor::Recycle()
{
    TRACK_ROUTINE("DeleteToRecycleBin within TFile.ExecuteOp");
    const QString Text = fFrom + QStringLiteral(" to the Recycle Bin");
    if (!fContext.Recycler)
        return Finish(Text, QStringLiteral("DELETE"), Unavailable(QStringLiteral("The trash is not available")));
    TTrashRecord Record;
    const TFileOpResult Result = fContext.Recycler->Recycle(fFrom, Record);
    if (Result.Ok())
        fFile.SetTrash(Record);
    return Finish(Text, QStringLiteral("DELETE"), Result);
}

bool TOpExecutor::RestoreFromTrash()
{
    const QString Text = QStringLiteral("(restore from Recycle Bin) ") + fFrom;
    if (!fContext.Recycler || fFile.TrashName().isEmpty())
        return Finish(Text, QStringLiteral("DELETE"), Unavailable(QStringLiteral("The item is not in the trash")));
    return Finish(Text, QStringLiteral("DELETE"), fContext.Recycler->Restore(fFrom, fFile.Trash()));
}

bool TOpExecutor::DeletePermanently()
{
    const QString Text = QStringLiteral("(permanently deleted) ") + fFrom;
    if (!fFile.IsDir())
        return Finish(Text, QStringLiteral("DELETE"), TSafeFileOps::RemoveFile(fFrom));
    TRACK_ROUTINE("DeleteDirectory within TFile.ExecuteOp");
    // A Cancel reaches into a large folder between its files.
    return Finish(Text, QStringLiteral("DELETE"), TSafeFileOps::RemoveTree(fFrom, fContext.Copy.Abort));
}

QString TOpExecutor::TransferText() const
{
    return (fUndo ? QStringLiteral("(undo) ") : QString()) + fFrom + QStringLiteral(" to ") + fTo;
}

QString TOpExecutor::TransferCategory() const
{
    switch (fFile.OpType()) {
    case otCopy:
        return QStringLiteral("COPY");
    case otMove:
        return QStringLiteral("MOVE");
    default:
        return QStringLiteral("RENAME");
    }
}

bool TOpExecutor::Finish(const QString &Text, const QString &Category, const TFileOpResult &Result)
{
    Log(Text, Category, Result.Ok(), Result.ErrorString());
    return Result.Ok();
}

bool TOpExecutor::FinishTransfer(const TFileOpResult &Result)
{
    if (Finish(TransferText(), TransferCategory(), Result))
        return true;
    Warn(QStringLiteral("Error during file transport: ") + Result.ErrorString());
    return false;
}

void TOpExecutor::Warn(const QString &Text) const
{
    if (fContext.Messages)
        fContext.Messages->Warn(Text);
}

void TOpExecutor::Log(const QString &Text, const QString &Category, bool Success, const QString &ErrorText) const
{
    if (fContext.Log)
        fContext.Log->Write(Text, Category, Success, false, ErrorText);
}
