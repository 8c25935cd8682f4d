#pragma once

#include "platform/TCopyControl.h"
#include "platform/TFileOpResult.h"

#include <QString>

#include <functional>

#include <optional>

// File primitives that never lose the user's data: nothing is replaced unless the
// caller asks for it, a copy appears under its name only when it is complete and
// flushed, a move across file systems removes the source only after the copy is in
// place, and nothing here follows a symbolic link it removes (a link is moved and
// deleted as a link). A copy of a link holds its content; a link to nothing
// cannot be copied.
class TSafeFileOps
{
public:
    // Renames without ever replacing: an existing To (a dangling link too) gives
    // EEXIST. EXDEV says From and To are on different file systems.
    static TFileOpResult RenameNoReplace(const QString &From, const QString &To);

    // Copies a file, or the content a link points to, to To. Without Overwrite an existing To is an error
    // (EEXIST); with it, To is replaced only once the copy is complete.
    static TFileOpResult Copy(const QString &From, const QString &To, bool Overwrite,
                              const TCopyControl &Control = {});

    // Renames when both paths are on one file system, otherwise copies, puts the
    // copy in place, checks its size and only then removes the source. Across file
    // systems a link stays a link only where it still points at the same file;
    // otherwise its content moves, and a link to nothing stays where it is.
    static TFileOpResult Move(const QString &From, const QString &To, bool Overwrite,
                              const TCopyControl &Control = {});

    // Removes a file or a link (never what it points to); a folder is EISDIR.
    static TFileOpResult RemoveFile(const QString &Path);

    // Removes a folder and everything in it without following links and without
    // leaving the mount of the folder that holds it: a file system mounted inside
    // is left whole (EXDEV). Stops at the first entry that cannot be removed and
    // leaves the rest in place. A missing folder is not an error. Abort, checked
    // before each entry, stops the removal there with ECANCELED.
    static TFileOpResult RemoveTree(const QString &Path, const std::function<bool()> &Abort = {});

    // True for anything at Path, a dangling link included.
    static bool Exists(const QString &Path);

    // Whether two paths name the same folder (device and inode, so links and bind
    // mounts are seen through); false when either cannot be examined.
    static bool IsSameFolder(const QString &A, const QString &B);

    // Bytes available to this user on the file system that holds Path, or of its
    // nearest existing parent folder; nothing when that cannot be told.
    static std::optional<qint64> AvailableSpace(const QString &Path);
};
