/*
 * Turns the program's arguments into a TCommandLine. A parse error or more than one path gives
 * Fail with the usage exit code, and --help or --version gives Print with the text to show.
 * Otherwise the result is Start, and OpenPath fills it from the single path, resolved against the
 * given working folder. Each Parse call builds its own QCommandLineParser and calls only parse(),
 * so nothing is printed and the program is not ended here.
 */
#include "app/TCommandLine.h"

#include "common/PathRoutines.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char *const PathArgument = "FOLDER|FILE";

QString HelpText(const QCommandLineParser &Parser, const QString &Program)
{
    // Qt names the executable by its full path, or by a placeholder while there is
    // no application object yet; the user typed the plain name.
    const QString Options = Parser.helpText().section(QLatin1Char('\n'), 1);
    // Example: a program argument of "/usr/bin/tidymoor" gives "Usage: tidymoor [options]
    // [FOLDER|FILE]".
    return QStringLiteral("Usage: %1 [options] [%2]\n").arg(QFileInfo(Program).fileName(), QLatin1String(PathArgument))
           + Options;
}

} // namespace

TCommandLine TCommandLine::Parse(const QStringList &Arguments, const QString &WorkingFolder)
{
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Sorts files into folders by keyboard and previews them.\n"
                       "Opens FOLDER, or the folder of FILE with FILE selected; "
                       "without either, the most recent folder."));
    // Our own, because Qt's adds --help-all, which only QCommandLineParser::process
    // can answer, and process() ends the program itself.
    const QCommandLineOption Help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    Parser.addOption(Help);
    const QCommandLineOption Version = Parser.addVersionOption();
    Parser.addPositionalArgument(QString::fromLatin1(PathArgument),
                                 QStringLiteral("The folder to open, or a file to select in its folder."),
                                 QStringLiteral("[%1]").arg(QLatin1String(PathArgument)));

    TCommandLine Result;
    // Used as the program name in messages when the argument list is empty.
    const QString Program = Arguments.value(0, QStringLiteral("tidymoor"));
    // Fills Result as a failure and returns a copy of it, with a hint to run --help under the
    // program's file name.
    const auto Usage = [&](const QString &Error) {
        Result.Action = TAction::Fail;
        Result.ExitCode = UsageError;
        Result.Text = Error + QStringLiteral("\nTry '%1 --help' for more information.\n").arg(QFileInfo(Program).fileName());
        return Result;
    };
    // Unknown options end up here, with Qt's error text as the first line of the message.
    if (!Parser.parse(Arguments))
        return Usage(Parser.errorText());
    if (Parser.isSet(Help) || Parser.isSet(Version)) {
        Result.Action = TAction::Print;
        // When both --help and --version are given, help wins.
        Result.Text = Parser.isSet(Help) ? HelpText(Parser, Program)
                                         : QCoreApplication::applicationName() + QLatin1Char(' ')
                                               + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return Result;
    }
    const QStringList Paths = Parser.positionalArguments();
    // With no path at all, Result stays Start with an empty Folder, and the most recent folder is
    // used.
    if (Paths.size() > 1)
        return Usage(QStringLiteral("Only one folder or file can be opened."));
    if (!Paths.isEmpty())
        Result.OpenPath(Paths.first(), WorkingFolder);
    return Result;
}

void TCommandLine::OpenPath(const QString &Given, const QString &WorkingFolder)
{
    // An empty argument stays empty, so it matches neither a folder nor a file and leads to the
    // Notice. Example: "../pics" given in "/home/a/docs" becomes "/home/a/pics".
    const QString Path = Given.isEmpty() ? QString() : QDir::cleanPath(QDir(WorkingFolder).absoluteFilePath(Given));
    const QFileInfo Entry(Path);
    if (Entry.isDir()) {
        // NormalizePath supplies the trailing '/' that Folder is documented to have.
        Folder = NormalizePath(Path);
    } else if (IsExistingFile(Path)) {
        // A link is selected as itself, in the folder that holds the link.
        Folder = NormalizePath(Entry.absolutePath());
        FileToSelect = Path;
    } else {
        // Folder stays empty here, which makes the caller fall back to the most recent folder.
        Notice = QStringLiteral("\"%1\" does not exist. Tidymoor opens the most recent folder instead.").arg(Given);
    }
}
