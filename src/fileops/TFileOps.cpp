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
                    bool PermDelete, bool LogOnly, bool Overwrite)
{
    fItems.push_back(std::make_unique<TFile>(SourceFile, DestFile, IsDir, OpType, Sequence, PermDelete, LogOnly,
                                             Overwrite));
    return Count() - 1;
}

bool TFileOps::ExecuteOp(int Index, bool Undo, const TCopyControl &Copy)
{
    TOpContext Context;
    Context.Log = fLog;
    Context.Recycler = fRecycler;
    Context.Copy = Copy;
    return Item(Index).ExecuteOp(Undo, Context);
}

std::optional<qint64> GetAvailableSpaceFor(const QString &FilePath)
{
    return TSafeFileOps::AvailableSpace(QFileInfo(FilePath).path());
}
