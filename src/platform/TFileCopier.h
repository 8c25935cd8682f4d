#pragma once

#include "platform/TCopyControl.h"
#include "platform/TFileOpResult.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// Copies one file into a temporary name beside its target and puts it in place
// only when asked. A link is copied as its content; a move may keep it as a link
// when the moved link still points at the same file. Until then the target is untouched; whatever goes wrong,
// the destructor removes the temporary copy, so a failure leaves no partial file.
class TFileCopier
{
public:
    enum class TLinks { CopyContent, KeepWorking };

    TFileCopier(const QString &Source, const QString &Target, const TCopyControl &Control,
                TLinks Links = TLinks::CopyContent);
    ~TFileCopier();
    TFileCopier(const TFileCopier &) = delete;
    TFileCopier &operator=(const TFileCopier &) = delete;

    // Copies the data, keeps the permissions and times, and flushes
    // the copy to the disk.
    TFileOpResult CopyToTemporary();

    // Renames the temporary copy to the target, replacing it only when Replace is
    // set, then checks that the target is that very copy with the source's size.
    TFileOpResult PutInPlace(bool Replace);

    // Flushes the target's folder, so that the new name survives a crash.
    TFileOpResult SyncTargetFolder() const;

private:
    TFileOpResult CopyEntry();
    TFileOpResult CopyLinked();
    bool KeptLinkResolvesTo(const struct stat &Pointed);
    TFileOpResult CopyData();
    TFileOpResult CopyLink();
    TFileOpResult CreateTemporary(int &Fd);
    TFileOpResult Pump(int In, int Out);
    TFileOpResult KeepAttributes(int Out) const;
    void ReportProgress(qint64 Done, bool Force);
    TFileOpResult VerifyTarget() const;

    QByteArray fSource;
    QByteArray fTarget;
    QByteArray fTemporary;
    const TCopyControl &fControl;
    const TLinks fLinks;
    struct stat fSourceStat = {};
    struct stat fCopyStat = {};
    qint64 fLastReport = 0;
    bool fPlaced = false;
};
