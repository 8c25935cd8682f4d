#pragma once

#include "fileops/TFile.h"
#include "fileops/TOpContext.h"
#include "fileops/TOpRequest.h"

#include <QMutex>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class THistoryWriter;
class TRecycler;

// The run's list of recorded file operations, so that a command can be undone,
// and the transaction numbers that group the records of one command. Records are
// only ever appended; a record keeps its address for the whole run, so a batch
// on a worker thread may hold on to it.
class TFileOps
{
public:
    TFileOps();
    ~TFileOps();
    TFileOps(const TFileOps &) = delete;
    TFileOps &operator=(const TFileOps &) = delete;

    // Records an operation and returns its index. A blank path throws
    // std::invalid_argument and records nothing.
    int AddOp(const TOpRequest &Request);

    // A new transaction number, one per user command; the first one of a run is 0.
    int GetNextSeq() { return ++fSeq; }

    // Safe while a worker executes earlier records: the list may grow meanwhile.
    int Count() const;
    TFile &Item(int Index);
    const TFile &Item(int Index) const;

    // Carries out or reverses the record at Index; see TFile::ExecuteOp. Messages
    // asks the user on the calling thread (see TOpContext).
    bool ExecuteOp(int Index, bool Undo, const TCopyControl &Copy = {}, TMessageService *Messages = nullptr);
    bool ExecuteOp(TFile &Record, bool Undo, const TCopyControl &Copy, TMessageService *Messages = nullptr);
    TRecycler *Recycler() const { return fRecycler; }

    // Where history lines go; the history log unless a test says otherwise.
    void SetHistoryWriter(THistoryWriter &Writer) { fLog = &Writer; }
    // The trash of deletions and their undo; the user's trash unless set.
    void SetRecycler(TRecycler *Recycler) { fRecycler = Recycler; }
    void SetRecycler(std::unique_ptr<TRecycler> Recycler);

private:
    mutable QMutex fItemsLock;
    std::vector<std::unique_ptr<TFile>> fItems;
    int fSeq = -1;
    THistoryWriter *fLog;
    std::unique_ptr<TRecycler> fTrash;
    TRecycler *fRecycler;
};

// Bytes available on the file system that would hold FilePath (its nearest
// existing folder); nothing when that cannot be told, which is not "no space".
std::optional<qint64> GetAvailableSpaceFor(const QString &FilePath);
