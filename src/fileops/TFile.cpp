/*
 * Builds a record from full paths, storing each path as a folder and a name. Carrying the record
 * out or undoing it is handed to TOpExecutor, and the record tracks whether it is done or undone.
 */
#include "fileops/TFile.h"

#include "common/TTrace.h"
#include "fileops/TOpExecutor.h"

#include <stdexcept>

namespace {

bool IsBlank(const QString &Path)
{
    for (const QChar Ch : Path) {
        if (!Ch.isSpace() && Ch.category() != QChar::Other_Control)
            return false;
    }
    return true;
}

// Folder and name of a path; the folder keeps its slash only when it is the root.
void SplitPath(const QString &Path, QString &Folder, QString &Name)
{
    const qsizetype Slash = Path.lastIndexOf(QLatin1Char('/'));
    // "/a/b.txt" gives "/a" and "b.txt", and "/x" gives "/" and "x". A path with no slash gives an
    // empty folder and the whole path as the name.
    Folder = Slash == 0 ? QStringLiteral("/") : Path.left(qMax<qsizetype>(Slash, 0));
    Name = Path.mid(Slash + 1);
}

QString JoinPath(const QString &Folder, const QString &Name)
{
    // An empty folder or the root "/" takes the name directly, so split paths rejoin as they were.
    if (Folder.isEmpty() || Folder.endsWith(QLatin1Char('/')))
        return Folder + Name;
    return Folder + QLatin1Char('/') + Name;
}

} // namespace

TFile::TFile(const QString &SourceFile, const QString &DestFile, bool IsDir, TOpType OpType, int Sequence,
             bool PermDelete, bool LogOnly, bool Overwrite)
    : fSeq(Sequence), fDestDir(NoDestination), fDestFName(NoDestination), fIsDir(IsDir),
      fPermDelete(PermDelete), fOpType(OpType), fLogOnly(LogOnly), fOverwrite(Overwrite)
{
    TRACK_ROUTINE("TFile.Create");
    if (IsBlank(SourceFile))
        throw std::invalid_argument("TFile.Create: Must pass a legitimate source file name");
    if (IsBlank(DestFile))
        throw std::invalid_argument("TFile.Create: Must pass a legitimate destination file name");
    SplitPath(SourceFile, fSourceDir, fSourceFName);
    // For a deletion the destination fields stay NoDestination, and HasDestination stays false.
    if (DestFile != NoDestination) {
        SplitPath(DestFile, fDestDir, fDestFName);
        fHasDest = true;
    }
}

QString TFile::SourcePath() const
{
    return JoinPath(fSourceDir, fSourceFName);
}

QString TFile::DestPath() const
{
    return fHasDest ? JoinPath(fDestDir, fDestFName) : QString();
}

bool TFile::ExecuteOp(bool Undo, const TOpContext &Context)
{
    TRACK_ROUTINE("TFile.ExecuteOp");
    const bool Result = TOpExecutor(*this, Undo, Context).Run();
    // A successful undo marks the record undone. A successful forward run marks it done only while
    // its state is still unset.
    if (Result && Undo)
        fDoneUndone = douUndone;
    else if (Result && fDoneUndone == douNotSet)
        fDoneUndone = douDone;
    return Result;
}
