#include "app/TIniBackups.h"

#include "app/TdMod.h"
#include "common/TMessageService.h"
#include "common/TTrace.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

namespace {

QString WithSuffix(const QString &Path, const QString &Suffix)
{
    const QFileInfo Info(Path);
    const QString Folder = Path.left(Path.size() - Info.fileName().size());
    const QString Base = Info.completeSuffix().isEmpty()
        ? Info.fileName()
        : Info.fileName().left(Info.fileName().lastIndexOf(QLatin1Char('.')));
    return Folder + Base + Suffix;
}

bool FileExists(const QString &Path)
{
    const QFileInfo Info(Path);
    return Info.exists() || Info.isSymLink();
}

} // namespace

QString TIniBackups::Rotate(const QString &DatabasePath)
{
    if (DatabasePath.trimmed().isEmpty())
        return FailureText(DatabasePath, QStringLiteral("Error: no INI file path set up"), errno);
    const QString Primary = WithSuffix(DatabasePath, QStringLiteral(".BK1"));
    const QString Older = WithSuffix(DatabasePath, QStringLiteral(".BK2"));
    const QString Oldest = WithSuffix(DatabasePath, QStringLiteral(".DEL"));

    // Each step only fills a free place, so a file that cannot move blocks the
    // ones behind it instead of being overwritten.
    if (FileExists(Oldest))
        QFile::remove(Oldest);
    if (FileExists(Older) && !FileExists(Oldest))
        QFile::rename(Older, Oldest);
    if (FileExists(Primary) && !FileExists(Older))
        QFile::rename(Primary, Older);
    // A copy that fails is reported, never passed off as a backup made.
    if (QFileInfo(DatabasePath).isFile() && !FileExists(Primary)) {
        QFile Database(DatabasePath);
        if (!Database.copy(Primary))
            return FailureText(DatabasePath, Database.errorString(), errno);
    }
    return QString();
}

void TIniBackups::UpdateINIBackups(TdMod &Module)
{
    TRACK_ROUTINE("UpdateINIBackups");
    TIniStorage &Database = Module.jvINIWriter;
    TResult Loaded = Module.SetINIFileName(Database);
    // Bound earlier (the main window binds it at creation), the storage gave
    // its error then: read once more to report it.
    if (Database.LoadFailed() && Loaded.Ok())
        Loaded = Database.Reload();
    const QString Path = Database.FileName();
    // A database that could not be read is no backup either: the rotation would
    // push the good copies out for nothing.
    const QString Text = Database.LoadFailed() ? UnreadableText(Path, Loaded.ErrorString()) : Rotate(Path);
    if (!Text.isEmpty())
        TMessageService::Instance().Warn(Text);
}

QString TIniBackups::UnreadableText(const QString &DatabasePath, const QString &Reason)
{
    QString Text = QStringLiteral("The profile database could not be read, so the profiles were not loaded. ") + Reason
        + QStringLiteral("\n\nThe file is left as it is and will not be written during this run.");
    QStringList Backups;
    for (const QString &Suffix : {QStringLiteral(".BK1"), QStringLiteral(".BK2"), QStringLiteral(".DEL")}) {
        const QString Backup = WithSuffix(DatabasePath, Suffix);
        if (QFileInfo(Backup).isFile())
            Backups.append(Backup);
    }
    if (!Backups.isEmpty())
        Text += QStringLiteral("\n\nEarlier copies of it, newest first:\n") + Backups.join(QLatin1Char('\n'));
    return Text;
}

QString TIniBackups::FailureText(const QString &DatabasePath, const QString &Reason, int ErrorNumber)
{
    const QString Break = QStringLiteral("\n");
    return QStringLiteral("ERROR: An error occurred trying to make backups of the ") + DatabasePath
        + QStringLiteral(" file. Are you out of disk space?  Backups are ") + QStringLiteral("named:")
        + Break + Break + WithSuffix(DatabasePath, QStringLiteral(".BK1"))
        + QStringLiteral(" (primary backup)") + Break + WithSuffix(DatabasePath, QStringLiteral(".BK2"))
        + QStringLiteral(" (older backup)") + Break + WithSuffix(DatabasePath, QStringLiteral(".DEL"))
        + QStringLiteral(" (oldest ") + QStringLiteral("backup, to be deleted on the next program startup)")
        + Break + Break + QStringLiteral("Corrupted file(s) due to power outage or disk failure? You ")
        + QStringLiteral("may be able to restore settings by reverting from one of these ")
        + QStringLiteral("earlier backups. The reported error: ") + Reason + QStringLiteral(" / ")
        + QString::number(ErrorNumber);
}
