#pragma once

#include "fileops/TFileOps.h"
#include "fileops/THistoryWriter.h"
#include "fileops/TUndoer.h"

#include "support/TFolderRecycler.h"
#include "support/TOtherFileSystem.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Files laid out and snapshot as TTestTree items under a temporary root ("@"); paths
// that begin with "x/" lie on another file system, written "@/x" in links' targets.
// History lines are recorded as "CATEGORY+ text" (or "-" for a failure) with the
// root written as "@".
class TOpsFixture : private THistoryWriter
{
public:
    TOpsFixture();

    bool HasOtherFileSystem();
    QString Abs(const QString &Relative);
    void Lay(const QStringList &Layout);
    QStringList Snapshot();
    QStringList TakeLines();

    TFileOps Ops;
    TFolderRecycler *Recycler() { return fRecycler.get(); }

private:
    void Write(const QString &Text, const QString &Category, bool Success, bool AlwaysLog,
               const QString &ErrorText) override;
    QString Relative(QString Text);

    QTemporaryDir fRoot;
    std::unique_ptr<TOtherFileSystem> fOther;
    std::unique_ptr<TFolderRecycler> fRecycler;
    QStringList fLines;
};

// Reverses transaction Sequence the way Edit > Undo does: as a job on its worker,
// waiting for its end. Steps, when given, counts the records it went through.
TUndoer::TResult RunUndo(TFileOps &Ops, int Sequence, int *Steps = nullptr);
