#pragma once

#include "fileops/TConflictOptions.h"
#include "fileops/TImageType.h"

#include <QString>

#include <functional>

// The rules of a name conflict, apart from the dialog that asks the user: which
// preview fits a file, which new names are acceptable, and where a file goes once
// the user has answered Yes.
class TConflictResolution
{
public:
    using TExistsFunction = std::function<bool(const QString &Path)>;

    // Why a typed name was refused; the dialog shows Message and puts Corrected
    // into the edit.
    struct TNameCheck
    {
        bool Accepted = true;
        QString Message;
        QString Corrected;
    };

    // What to do with the file after a Yes.
    struct TStep
    {
        enum TAction {
            Transport, // Target is free (as far as Exists knows)
            Overwrite, // the user chose to replace the file at Target
            AskAgain,  // Target is still taken: show the dialog again
        };
        TAction Action = AskAgain;
        QString Target;
    };

    static TImageType ImageTypeFor(const QString &UpperExt, bool CatalogSaysImage);
    static QString Caption(const QString &FileName);

    // A name the file system takes as one entry of a folder: not empty, not "." or
    // "..", no "/" or NUL, at most 255 bytes.
    static bool IsUsableFileName(const QString &Name);

    // Checks the name typed into the dialog against the incoming file's name.
    static TNameCheck CheckNewName(const QString &Typed, const QString &OriginalName);

    // photo.jpg, 1 -> photo_0001.jpg (at least four digits).
    static QString NumberedName(const QString &Name, int Counter);
    // The first numbered name, counting from 1, that is free in Folder.
    static QString FreeNumberedTarget(const QString &Folder, const QString &Name,
                                      const TExistsFunction &Exists);

    // Applies a Yes: the typed name, then a numbered name, then overwriting.
    // Overwrite is cleared in Options. Folder ends with "/".
    static TStep AfterYes(const QString &Folder, const QString &FileName, const QString &Typed,
                          TConflictOptions &Options, const TExistsFunction &Exists);

    // With "do this for all" later conflicts of the command are not shown; each
    // file gets a numbered name built from its own name, counting from 1 again.
    static bool SkipsDialog(const TConflictOptions &Options) { return Options.DoThisForAll(); }
    static QString TargetWithoutDialog(const QString &Folder, const QString &FileName,
                                       const TExistsFunction &Exists);
};
