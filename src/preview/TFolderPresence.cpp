/*
 * Remembers the device the shown folder was on, then compares a fresh stat with it. A device still
 * found in the mount table means another drive now covers the folder.
 */
#include "preview/TFolderPresence.h"

#include "platform/TMountTable.h"

#include <QFile>

#include <sys/stat.h>

void TFolderPresence::Remember(const QString &Folder)
{
    struct stat Info {};
    fFolder = Folder;
    fKnown = ::stat(QFile::encodeName(Folder).constData(), &Info) == 0;
    fDevice = Info.st_dev;
}

TFolderPresence::TState TFolderPresence::Check() const
{
    // A folder that could not be stat'ed when remembered is never reported as gone.
    if (!fKnown)
        return fpSame;
    struct stat Info {};
    if (::stat(QFile::encodeName(fFolder).constData(), &Info) != 0 || !S_ISDIR(Info.st_mode))
        return fpGone;
    if (Info.st_dev == fDevice)
        return fpSame;
    const TMountTable Mounts = TMountTable::FromSystem();
    for (const TMountTable::TMount &Mount : Mounts.Mounts()) {
        if (Mount.Device == fDevice)
            return fpCovered;
    }
    return fpGone;
}
