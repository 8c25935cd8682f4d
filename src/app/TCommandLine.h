#pragma once

#include <QString>
#include <QStringList>

// The program's command line: "tidymoor [FOLDER|FILE]", --help and --version.
//
// Parse only reads the arguments and looks at the file system; it never prints,
// exits or touches the settings, so that the caller can answer --help and
// --version before anything else of the program starts.
class TCommandLine
{
public:
    enum class TAction {
        Start, // start the window; Folder, FileToSelect and Notice say where
        Print, // print Text on standard output and end with ExitCode
        Fail,  // print Text on standard error and end with ExitCode
    };

    static constexpr int UsageError = 2;

    TAction Action = TAction::Start;
    QString Text;
    int ExitCode = 0;

    // Folder to open instead of the most recent one, with a trailing '/'; empty
    // when none was given or the given one is missing.
    QString Folder;
    // The file given on the command line, to be selected in Folder.
    QString FileToSelect;
    // For the user when the given path does not exist.
    QString Notice;

    // Arguments as QCoreApplication::arguments() gives them, the program first.
    // Relative paths are taken from WorkingFolder.
    static TCommandLine Parse(const QStringList &Arguments, const QString &WorkingFolder);

private:
    void OpenPath(const QString &Given, const QString &WorkingFolder);
};
