/*
 * Gives each running copy of the program a run folder of its own under the cache folder, made by
 * mkdtemp and held by an flock on its .lock file for as long as the workspace lives. Create runs
 * once, on the first Prepare, after removing run folders whose lock nobody holds. Prepare then
 * empties the work folder before each conversion. The profile's settings file is written before
 * the run folder is used, and the destructor removes the folder and then releases the lock.
 */
#include "preview/TOfficeWorkspace.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The prefix is shared with the mkdtemp template, so RemoveStaleRuns matches the run folders.
const char *const RunPrefix = "run-";
const char *const LockName = "/.lock";

// Takes the run folder's lock without waiting; -1 when another copy holds it.
int LockRun(const QString &RunFolder, int Flags)
{
    // O_NOFOLLOW keeps a .lock that is a symbolic link from being opened.
    const int Fd = ::open(QFile::encodeName(RunFolder + QLatin1String(LockName)).constData(),
                          Flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (Fd < 0)
        return -1;
    // The kernel drops an flock when its holder exits, so the run folder of a copy that died can
    // be taken and removed.
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(Fd);
        return -1;
    }
    return Fd;
}

} // namespace

TOfficeWorkspace::TOfficeWorkspace(const QString &CacheFolder)
    : fCacheFolder(CacheFolder)
{
}

TOfficeWorkspace::~TOfficeWorkspace()
{
    if (fRunFolder.isEmpty())
        return;
    // The lock is released only after the folder is gone, so no other copy removes it in the
    // meantime.
    QDir(fRunFolder).removeRecursively();
    ::close(fLock);
}

QString TOfficeWorkspace::Prepare()
{
    if (fRunFolder.isEmpty()) {
        if (const QString Error = Create(); !Error.isEmpty())
            return Error;
    }
    // Emptied before every conversion so that ProcessEnded never finds a PDF left by an earlier
    // document with the same base name.
    QDir(WorkFolder()).removeRecursively();
    if (!QDir().mkpath(WorkFolder()))
        return QStringLiteral("Cannot create the folder %1").arg(WorkFolder());
    return QString();
}

QString TOfficeWorkspace::WorkFolder() const
{
    return fRunFolder + QStringLiteral("/work");
}

QString TOfficeWorkspace::ProfileUrl() const
{
    return QUrl::fromLocalFile(fRunFolder + QStringLiteral("/profile")).toString();
}

QString TOfficeWorkspace::Create()
{
    if (!QDir().mkpath(fCacheFolder))
        return QStringLiteral("Cannot create the folder %1").arg(fCacheFolder);
    // Runs before this copy's own folder exists, so that folder can never be among those removed.
    RemoveStaleRuns();
    QByteArray Template = QFile::encodeName(fCacheFolder + QLatin1Char('/') + QLatin1String(RunPrefix)) + "XXXXXX";
    if (!::mkdtemp(Template.data()))
        return QStringLiteral("Cannot create a work folder in %1").arg(fCacheFolder);
    const QString Run = QFile::decodeName(Template);
    // O_CREAT and O_EXCL make the lock file new, and it is locked before anything else goes into
    // the run folder.
    fLock = LockRun(Run, O_CREAT | O_EXCL);
    const QString Settings = Run + QStringLiteral("/profile/user/registrymodifications.xcu");
    QSaveFile File(Settings);
    // Each step runs only if the one before succeeded. Any failure leaves no run folder and no
    // lock behind, and the next Prepare calls Create again.
    const bool Written = fLock >= 0 && QDir().mkpath(Run + QStringLiteral("/profile/user"))
        && File.open(QIODevice::WriteOnly) && File.write(SafeSettings()) >= 0 && File.commit();
    if (!Written) {
        QDir(Run).removeRecursively();
        if (fLock >= 0)
            ::close(fLock);
        fLock = -1;
        return QStringLiteral("Cannot write %1").arg(Settings);
    }
    // Set last: an empty fRunFolder is what tells Prepare and the destructor that no workspace was
    // created.
    fRunFolder = Run;
    return QString();
}

void TOfficeWorkspace::RemoveStaleRuns() const
{
    const QDir Cache(fCacheFolder);
    const QStringList Runs =
        Cache.entryList({QLatin1String(RunPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &Name : Runs) {
        // A folder without its lock file is being made by another copy right now.
        const int Fd = LockRun(Cache.filePath(Name), 0);
        if (Fd < 0)
            continue;
        // The lock is held during the removal, so another copy cannot take the folder halfway.
        QDir(Cache.filePath(Name)).removeRecursively();
        ::close(Fd);
    }
}

// Create writes this through QSaveFile, so soffice never reads a half-written file.
QByteArray TOfficeWorkspace::SafeSettings()
{
    // Macros never run (highest security level, execution off), links to other
    // documents are never updated (Writer 0 and Calc 1 both mean "never"), and
    // links from untrusted documents are blocked.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
        "<prop oor:name=\"MacroSecurityLevel\" oor:op=\"fuse\" oor:finalized=\"true\"><value>3</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
        "<prop oor:name=\"DisableMacrosExecution\" oor:op=\"fuse\" oor:finalized=\"true\"><value>true</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
        "<prop oor:name=\"BlockUntrustedRefererLinks\" oor:op=\"fuse\" oor:finalized=\"true\"><value>true</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Writer/Content/Update\">"
        "<prop oor:name=\"Link\" oor:op=\"fuse\" oor:finalized=\"true\"><value>0</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Calc/Content/Update\">"
        "<prop oor:name=\"Link\" oor:op=\"fuse\" oor:finalized=\"true\"><value>1</value></prop></item>\n"
        "</oor:items>\n");
}
