#pragma once

#include "fileops/TDoneOrUndone.h"
#include "fileops/TOpContext.h"
#include "fileops/TOpType.h"
#include "fileops/TTrashRecord.h"
#include "platform/TFileStamp.h"

#include <QString>

#include <optional>

// One recorded change to the file system (copy, move, rename, delete): made once
// forward, and reversed by the same record when the user undoes its command.
// Records of one command share a transaction number (Sequence).
class TFile
{
public:
    // The destination of a record that has none (a deletion).
    static inline const QString NoDestination = QStringLiteral("null");

    // Throws std::invalid_argument for a blank source or destination path.
    // Overwrite says that the user chose to replace an existing destination.
    TFile(const QString &SourceFile, const QString &DestFile, bool IsDir, TOpType OpType, int Sequence,
          bool PermDelete, bool LogOnly, bool Overwrite = false);

    int Sequence() const { return fSeq; }
    const QString &SourceDir() const { return fSourceDir; }
    const QString &SourceFName() const { return fSourceFName; }
    const QString &DestDir() const { return fDestDir; }
    const QString &DestFName() const { return fDestFName; }
    bool HasDestination() const { return fHasDest; }
    bool IsDir() const { return fIsDir; }
    TOpType OpType() const { return fOpType; }
    bool PermDelete() const { return fPermDelete; }
    bool LogOnly() const { return fLogOnly; }
    bool Overwrite() const { return fOverwrite; }
    TDoneOrUndone DoneUndone() const { return fDoneUndone; }
    void SetDoneUndone(TDoneOrUndone Value) { fDoneUndone = Value; }
    // The item's name in the trash after a deletion into it; empty otherwise.
    const QString &TrashName() const { return fTrash.Name; }
    const TTrashRecord &Trash() const { return fTrash; }
    void SetTrash(const TTrashRecord &Value) { fTrash = Value; }
    // The item as this record left it at its destination; an undo acts on it only
    // while it still matches.
    const std::optional<TFileStamp> &Made() const { return fMade; }
    void SetMade(const std::optional<TFileStamp> &Value) { fMade = Value; }
    // The source as the command saw it before carrying it out. A move that renames
    // the very file takes it as what it made, instead of looking at it again.
    const std::optional<TFileStamp> &SourceStamp() const { return fSourceStamp; }
    void SetSourceStamp(const std::optional<TFileStamp> &Value) { fSourceStamp = Value; }

    QString SourcePath() const;
    QString DestPath() const;

    // Carries the operation out (Undo false) or reverses it (Undo true); true on
    // success. Writes the history line of the operation.
    bool ExecuteOp(bool Undo, const TOpContext &Context);

private:
    int fSeq;
    QString fSourceDir;
    QString fSourceFName;
    QString fDestDir;
    QString fDestFName;
    bool fHasDest = false;
    bool fIsDir;
    bool fPermDelete;
    TOpType fOpType;
    bool fLogOnly;
    bool fOverwrite;
    TDoneOrUndone fDoneUndone = douNotSet;
    TTrashRecord fTrash;
    std::optional<TFileStamp> fMade;
    std::optional<TFileStamp> fSourceStamp;
};
