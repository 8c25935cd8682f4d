#pragma once

#include <QString>

#include <optional>

class TFileOps;

// The rename command without its window: asks for the new name until it is
// usable, renames without ever replacing anything, and records the rename as an
// undoable transaction of its own. The name is checked and used exactly as typed.
// The input box answers later, through Answer(), so no window waits in a loop.
class TRenameCommand
{
public:
    // Shows the input box for the new name and returns; the answer goes to Answer().
    class TAsker
    {
    public:
        virtual ~TAsker() = default;
        // Caption, prompt, pre-filled text.
        virtual void AskName(const QString &Caption, const QString &Prompt, const QString &Current) = 0;
    };

    static const char InvalidName[];
    static const char NameTaken[];
    static const char Vanished[];

    TRenameCommand(TFileOps &Ops, TAsker &Asker);

    // Starts renaming the item at Path: asks for its new name unless it is gone.
    void Run(const QString &Path, bool IsDir);
    // The typed name, nothing when the box was canceled; an unusable name is asked again.
    void Answer(const std::optional<QString> &Typed);

    bool Asking() const { return fAsking; }
    const QString &Path() const { return fPath; }
    // Once the command ended: the new path when the item was renamed.
    const std::optional<QString> &NewPath() const { return fNewPath; }

private:
    void Ask();
    bool TypeAgain() const;
    std::optional<QString> RenameTo(const QString &NewPath);

    TFileOps &fOps;
    TAsker &fAsker;
    QString fPath;
    bool fFolder = false;
    bool fAsking = false;
    std::optional<QString> fNewPath;
};
