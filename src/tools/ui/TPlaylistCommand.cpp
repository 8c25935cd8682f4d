/*
 * Drives playlist creation. Run shows the dialog, starting from the path written last in this
 * process or from the Music folder, and maps the user's choice to a target. Write composes the
 * lines and saves them. Compose reads an existing playlist when appending, picks the path style
 * and builds the entries. LastPath is the only state kept across calls and changes only after a
 * successful write; each failure tells the user and returns false.
 */
#include "tools/ui/TPlaylistCommand.h"

#include "common/TMessageService.h"
#include "common/ui/ExecModal.h"
#include "fileops/THistoryLog.h"
#include "preview/media/TAudioTags.h"
#include "tools/TPlaylistFile.h"
#include "tools/ui/TfmCreatePlaylist.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString LastPath;

// Control characters in left-out paths are escaped, so the list shown stays one name per line.
QString LeftOutNames(const QStringList &Paths)
{
    QStringList Names;
    for (const QString &Path : Paths)
        Names.append(THistoryLog::EscapeControls(Path));
    return Names.join(QLatin1Char('\n'));
}

void Inform(const QString &Text)
{
    TMessageService::Instance().Inform(Text);
}

} // namespace

void TPlaylistCommand::Run(const QList<TPlaylistBuilder::TItem> &Items, const QString &MusicFolder, QWidget *Parent)
{
    TfmCreatePlaylist Dialog(Parent);
    if (!LastPath.isEmpty()) {
        // The picker opens in the folder of the last playlist.
        Dialog.SetPath(LastPath, QFileInfo(LastPath).absolutePath());
    } else {
        // MusicFolder arrives with a trailing slash, so either choice joins directly to the
        // default name.
        const QString Start = MusicFolder.isEmpty() ? QDir::homePath() + QLatin1Char('/') : MusicFolder;
        Dialog.SetPath(Start + QStringLiteral("MyPlaylist.m3u"), Start);
    }
    if (ExecModal(Dialog) != QDialog::Accepted)
        return;
    // Append wins if both flags are set; neither flag means the path did not exist.
    const TTarget Target = Dialog.DoAppend()  ? TTarget::Append
                           : Dialog.DoReplace() ? TTarget::Replace
                                                : TTarget::New;
    Write(Items, Dialog.ChosenPath(), Dialog.RelativePaths(), Target);
}

bool TPlaylistCommand::Write(const QList<TPlaylistBuilder::TItem> &Items, const QString &Path, bool Relative,
                             TTarget Target)
{
    TPlaylistFile Playlist;
    if (!Compose(Items, Path, Relative, Target == TTarget::Append, Playlist))
        return false;
    // Replace and Append both overwrite the file; only New refuses a file that appeared in the
    // meantime.
    const auto Mode = Target == TTarget::New ? TPlaylistFile::TWriteMode::New : TPlaylistFile::TWriteMode::Replace;
    if (const QString Error = Playlist.Write(Path, Mode); !Error.isEmpty()) {
        Inform(QStringLiteral("Problem encountered saving the playlist. Invalid filename? ") + Error);
        return false;
    }
    LastPath = Path;
    return true;
}

bool TPlaylistCommand::Compose(const QList<TPlaylistBuilder::TItem> &Items, const QString &Path, bool Relative,
                               bool Append, TPlaylistFile &Playlist)
{
    // A read failure stops before anything is written, so the existing playlist is left as it was.
    if (Append && !Playlist.Read(Path).isEmpty()) {
        Inform(QStringLiteral("Sorry, something went wrong loading the prior playlist"));
        return false;
    }
    // A new or replaced playlist starts from the header line alone; an appended one keeps the
    // lines it was read with.
    if (!Append)
        Playlist.Lines = {QStringLiteral("#EXTM3U")};
    // An appended playlist keeps the style its entries have.
    if (Append)
        Relative = TPlaylistBuilder::RelativeStyleOf(Playlist.Lines).value_or(Relative);
    // Full paths need no root, so Root stays empty; relative entries are written against what
    // RootOf derives from Path.
    const QString Root = Relative ? TPlaylistBuilder::RootOf(Path) : QString();
    if (Relative && Root.trimmed().isEmpty()) {
        Inform(QStringLiteral("Something went wrong. Can't find the root of the playlist name"));
        return false;
    }
    const TPlaylistBuilder::TResult Built = TPlaylistBuilder::Build(Items, Root, &TAudioTags::Read);
    if (!Built.Error.isEmpty()) {
        Inform(Built.Error);
        return false;
    }
    // Left-out files are only reported; the playlist is still written without them.
    if (!Built.LeftOut.isEmpty())
        Inform(QStringLiteral("These files were left out of the playlist, because a line break in a name would break "
                              "it:\n")
               + LeftOutNames(Built.LeftOut));
    Playlist.Append(Built.Lines);
    return true;
}

QString TPlaylistCommand::LastPlaylistPath()
{
    return LastPath;
}

void TPlaylistCommand::ForgetLastPlaylistPath()
{
    LastPath.clear();
}
