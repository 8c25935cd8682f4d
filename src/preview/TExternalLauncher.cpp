/*
 * Starts other desktop programs for a file or folder and turns any failure into a message for the
 * user, empty on success. For the text editor, it runs the gio tool to ask which desktop file
 * handles text/plain, pulls the id out of the report with ParseDefaultApplication, finds that file
 * in the applications folders and launches it through gio with the path as its own argument.
 * Terminals are tried in a fixed order, each started detached with the folder as its working
 * directory.
 */
#include "preview/TExternalLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Bounds how long the calling thread blocks waiting for gio's report.
constexpr int GioTimeoutMs = 3000;

QString FindDesktopFile(const QString &Id)
{
    // An empty id gives an empty result at once rather than a lookup of a bare name; an id not
    // found also gives empty, which the caller reports as no editor.
    return Id.isEmpty() ? QString()
                        : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, Id);
}

QString DefaultTextApplication()
{
    QProcess Gio;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // Forces untranslated output so the report's wording matches the pattern in
    // ParseDefaultApplication.
    Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    Gio.setProcessEnvironment(Environment);
    Gio.start(QStringLiteral("gio"), {QStringLiteral("mime"), QStringLiteral("text/plain")});
    // Also false when gio could not be started at all; either way the empty result means no
    // editor.
    if (!Gio.waitForFinished(GioTimeoutMs)) {
        // Kill, then wait again, so a hung gio is reaped before the QProcess goes out of scope.
        Gio.kill();
        Gio.waitForFinished();
        return QString();
    }
    return FindDesktopFile(
        TExternalLauncher::ParseDefaultApplication(QString::fromUtf8(Gio.readAllStandardOutput())));
}

} // namespace

QString TExternalLauncher::OpenWithAssociatedProgram(const QString &Path)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(Path)))
        return QString();
    return QStringLiteral("No program could be started to open \"%1\".").arg(Path);
}

QString TExternalLauncher::OpenInDefaultTextEditor(const QString &Path)
{
    const QString DesktopFile = DefaultTextApplication();
    if (DesktopFile.isEmpty())
        return QStringLiteral("No default text editor is set up on this computer.");
    // The desktop file path and the file path go to gio as separate arguments.
    if (QProcess::startDetached(QStringLiteral("gio"), {QStringLiteral("launch"), DesktopFile, Path}))
        return QString();
    return QStringLiteral("The default text editor could not be started.");
}

QString TExternalLauncher::OpenTerminalIn(const QString &Folder)
{
    if (!QFileInfo(Folder).isDir())
        return QStringLiteral("The folder \"%1\" does not exist.").arg(Folder);
    if (QProcess::startDetached(QStringLiteral("x-terminal-emulator"), {}, Folder))
        return QString();
    const QString Terminal = qEnvironmentVariable("TERMINAL");
    if (!Terminal.isEmpty() && QProcess::startDetached(Terminal, {}, Folder))
        return QString();
    return QStringLiteral("No terminal program could be started. Install one, or name it in the "
                          "TERMINAL environment variable.");
}

QString TExternalLauncher::ParseDefaultApplication(const QString &GioMimeReport)
{
    // Multiline so ^ and $ match at each line of the report; the capture is the last token of the
    // line, which must end in .desktop, and a report without such a line yields an empty string.
    static const QRegularExpression Default(QStringLiteral("^Default application for .*: (\\S+\\.desktop)\\s*$"),
                                            QRegularExpression::MultilineOption);
    return Default.match(GioMimeReport).captured(1);
}
