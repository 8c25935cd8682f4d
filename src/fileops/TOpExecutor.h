#pragma once

#include "fileops/TOpContext.h"
#include "platform/TFileOpResult.h"

#include <QString>

#include <functional>

class TFile;

// Carries out or reverses one recorded operation and writes its history line.
class TOpExecutor
{
public:
    TOpExecutor(TFile &File, bool Undo, const TOpContext &Context);
    bool Run();

private:
    bool LogOnlyRename();
    bool StillAsMade();
    // Keeps what a forward step left at its destination, for its undo to check.
    const TFileOpResult &NoteMade(const TFileOpResult &Result);
    // Asks whether to make the missing Folder and makes it.
    bool CreateTargetFolder(const QString &Folder);
    // Step, run again once the missing folder it needed was made.
    bool Transfer(const std::function<TFileOpResult()> &Step);
    bool Copy();
    bool UndoCopy();
    bool Move();
    bool Rename();
    bool Recycle();
    bool RestoreFromTrash();
    bool DeletePermanently();
    QString TransferText() const;
    QString TransferCategory() const;
    bool Finish(const QString &Text, const QString &Category, const TFileOpResult &Result);
    bool FinishTransfer(const TFileOpResult &Result);
    void Log(const QString &Text, const QString &Category, bool Success, const QString &ErrorText) const;
    void Warn(const QString &Text) const;

    TFile &fFile;
    const bool fUndo;
    const TOpContext &fContext;
    QString fFrom; // where the file is now
    QString fTo;   // where it goes; empty for a deletion
};
