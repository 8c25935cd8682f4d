/*
 * Keeps the list of TFile records under a lock and creates them from TOpRequest values. Each
 * record is carried out or undone with a context made of the program's history writer, the current
 * recycler, the caller's copy control and message service.
 */
#include "fileops/TFileOps.h"

#include "common/TTrace.h"
#include "fileops/THistoryLog.h"
#include "fileops/THistoryWriter.h"
#include "fileops/TTrashRecycler.h"
#include "platform/TSafeFileOps.h"

#include <QFileInfo>

namespace {

// The program's history log, for any thread.
class TProgramHistory final : public THistoryWriter
{
public:
    void Write(const QString &Text, const QString &Category, bool Success, bool AlwaysLog,
               const QString &ErrorText) override
    {
        AddToHistoryLog(Text, Category, Success, AlwaysLog, ErrorText);
    }
};

TProgramHistory ProgramHistory;

} // namespace

// The default recycler is a TTrashRecycler owned by fTrash, and fRecycler is the pointer passed to
// each operation.
TFileOps::TFileOps()
    : fLog(&ProgramHistory), fTrash(std::make_unique<TTrashRecycler>()), fRecycler(fTrash.get())
{
}

TFileOps::~TFileOps()
{
    TRACK_ROUTINE("TFileOps.Destroy");
}

void TFileOps::SetRecycler(std::unique_ptr<TRecycler> Recycler)
{
    // The owner and the pointer change together, so later operations use the new recycler, and a
    // null Recycler leaves them without one.
    fTrash = std::move(Recycler);
    fRecycler = fTrash.get();
}

TOpRequest TOpRequest::Deletion(const QString &Path, bool IsDir, bool Permanent, int Sequence)
{
    TOpRequest Request = Of(otDelete, Path, TFile::NoDestination, Sequence);
    Request.IsDir = IsDir;
    Request.PermDelete = Permanent;
    return Request;
}

int TFileOps::AddOp(const TOpRequest &Request)
{
    TRACK_ROUTINE("TFileOps.AddOp");
    // The record is built before the lock is taken, so a blank path throws without touching the
    // list. The returned index is read under the same lock as the push.
    auto Record = std::make_unique<TFile>(Request.Source, Request.Dest, Request.IsDir, Request.Type,
                                          Request.Sequence, Request.PermDelete, Request.LogOnly, Request.Overwrite);
    Record->SetSourceStamp(Request.SourceStamp);
    QMutexLocker Locked(&fItemsLock);
    fItems.push_back(std::move(Record));
    return int(fItems.size()) - 1;
}

int TFileOps::Count() const
{
    QMutexLocker Locked(&fItemsLock);
    return int(fItems.size());
}

TFile &TFileOps::Item(int Index)
{
    QMutexLocker Locked(&fItemsLock);
    // Records live on the heap behind unique_ptr, so the returned reference stays valid when later
    // AddOp calls grow the list.
    return *fItems.at(size_t(Index));
}

const TFile &TFileOps::Item(int Index) const
{
    QMutexLocker Locked(&fItemsLock);
    return *fItems.at(size_t(Index));
}

bool TFileOps::ExecuteOp(int Index, bool Undo, const TCopyControl &Copy, TMessageService *Messages)
{
    return ExecuteOp(Item(Index), Undo, Copy, Messages);
}

bool TFileOps::ExecuteOp(TFile &Record, bool Undo, const TCopyControl &Copy, TMessageService *Messages)
{
    TOpContext Context;
    Context.Log = fLog;
    Context.Recycler = fRecycler;
    Context.Copy = Copy;
    Context.Messages = Messages;
    return Record.ExecuteOp(Undo, Context);
}

std::optional<qint64> GetAvailableSpaceFor(const QString &FilePath)
{
    // Asks about the folder holding the path, as "/data/x.jpg" gives "/data".
    return TSafeFileOps::AvailableSpace(QFileInfo(FilePath).path());
}
