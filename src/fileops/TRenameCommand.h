#pragma once

#include <QString>

#include <optional>

class TFileOps;

// The rename command without its window: asks for the new name until it is
// usable, renames without ever replacing anything, and records the rename as an
// undoable transaction of its own. The name is checked and used exactly as typed.
class TRenameCommand
{
public:
    // Shows the input box for the new name.
    class TAsker
    {
    public:
        virtual ~TAsker() = default;
        // Caption, prompt, pre-filled text; nothing when canceled.
        virtual std::optional<QString> AskName(const QString &Caption, const QString &Prompt,
                                               const QString &Current) = 0;
    };

    static const char InvalidName[];
    static const char NameTaken[];
    static const char Vanished[];

    TRenameCommand(TFileOps &Ops, TAsker &Asker);

    // Renames the item at Path; the new path when it was renamed, else nothing.
    std::optional<QString> Run(const QString &Path, bool IsDir);

private:
    std::optional<QString> AskForName(const QString &Name, bool IsDir) const;
    std::optional<QString> RenameTo(const QString &Path, const QString &NewPath, bool IsDir);

    TFileOps &fOps;
    TAsker &fAsker;
};
