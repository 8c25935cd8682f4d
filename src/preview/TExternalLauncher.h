#pragma once

#include <QString>

// Starts other programs for the browsing pane. Paths are always passed as single
// arguments, never through a shell. Each call returns an error text, empty when
// the program was started.
class TExternalLauncher
{
public:
    // The program associated with the file's type (folders open in the file manager).
    static QString OpenWithAssociatedProgram(const QString &Path);
    // The program registered for plain text, whatever the file's own type.
    static QString OpenInDefaultTextEditor(const QString &Path);
    // A terminal whose working folder is Folder: x-terminal-emulator, then $TERMINAL.
    static QString OpenTerminalIn(const QString &Folder);
    // The desktop file id of the default program for plain text, from gio's report.
    static QString ParseDefaultApplication(const QString &GioMimeReport);
};
