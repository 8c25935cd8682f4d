#include "fileops/TFileOps.h"

#include "fileops/THistoryLog.h"
#include "fileops/TTrashRecycler.h"
#include "platform/TSafeFileOps.h"

#include <QFileInfo>

TFileOps::TFileOps()
    : fLog(&AddToHistoryLog), fTrash(std::make_unique<TTrashRecycler>()), fRecycler(fTrash.get())
{
}

TFileOps::~TFileOps() = default;

void TFileOps::SetRecycler(std::unique_ptr<TRecycler> Recycler)
{
    fTrash = std::move(Recycler);
    fRecycler = fTrash.get();
}

int TFileOps::AddOp(const QString &SourceFile, const QString &DestFile, bool IsDir, TOpType OpType, int Sequence,
                    bool PermDelete, bool LogOnly, bool Overwrite, const std::optional<TFileStamp> &SourceStamp)
{
    auto Record = std::make_unique<TFile>(SourceFile, DestFile, IsDir, OpType, Sequence, PermDelete, LogOnly,
                                          Overwrite);
    Record->SetSourceStamp(SourceStamp);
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
    return *fItems.at(size_t(Index));
}

const TFile &TFileOps::Item(int Index) const
{
    QMutexLocker Locked(&fItemsLock);
    return *fItems.at(size_t(Index));
}

bool TFileOps::ExecuteOp(int Index, bool Undo, const TCopyControl &Copy)
{
    return ExecuteOp(Item(Index), Undo, Copy);
}

bool TFileOps::ExecuteOp(TFile &Record, bool Undo, const TCopyControl &Copy)
{
    TOpContext Context;
    Context.Log = fLog;
    Context.Recycler = fRecycler;
    Context.Copy = Copy;
    return Record.ExecuteOp(Undo, Context);
}

std::optional<qint64> GetAvailableSpaceFor(const QString &FilePath)
{
    return TSafeFileOps::AvailableSpace(QFileInfo(FilePath).path());
}
