#pragma once

#include <QString>

// Small path routines shared by the browsing pane, the pickers and the file commands.

// Adds the trailing '/' that folder paths carry throughout the program. An empty path
// stays empty, so that "no folder" never turns into the root. UpperCase is for
// display and sorting only: paths on Linux are case-sensitive.
QString NormalizePath(const QString &Path, bool UpperCase = false);

// True when the extension (given bare, or taken from the file name of a path) is one
// of the archive extensions.
bool IsArchive(const QString &Text, bool IsExtOnly);

// True when the directory entry exists and is not a folder. A dangling symbolic link
// is a file that exists; a link to a folder is a folder.
bool IsExistingFile(const QString &Path);

// The user's Desktop folder, or empty when it does not exist.
QString DesktopFolder();

// The folder that text typed into the address bar names: "~" means home, a relative
// path is taken from CurrentFolder, "." and ".." are resolved. No trailing '/'
// except for the root.
QString ResolveTypedFolder(const QString &Typed, const QString &CurrentFolder);
