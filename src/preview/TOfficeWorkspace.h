#pragma once

#include <QString>

// The folder one office converter of this program copy works in: the output
// folder of LibreOffice and a LibreOffice profile of its own, both inside a run
// folder under the cache that no other copy shares. The profile turns macros off
// and never updates links, so a converted document cannot run code or fetch what
// it names. The run folder is held by a lock for its owner's life and removed
// with it; run folders of copies that ended without removing theirs (a crash)
// are removed when the next workspace is prepared.
class TOfficeWorkspace
{
public:
    explicit TOfficeWorkspace(const QString &CacheFolder);
    ~TOfficeWorkspace();
    TOfficeWorkspace(const TOfficeWorkspace &) = delete;
    TOfficeWorkspace &operator=(const TOfficeWorkspace &) = delete;

    // Makes the run folder on first use; later calls only empty the output
    // folder. Returns an error text, "" on success.
    QString Prepare();

    QString RunFolder() const { return fRunFolder; }
    QString WorkFolder() const;
    // The profile as LibreOffice's -env:UserInstallation wants it (a file URL).
    QString ProfileUrl() const;

    // The settings written into every profile, as LibreOffice reads them.
    static QByteArray SafeSettings();

private:
    QString Create();
    void RemoveStaleRuns() const;

    QString fCacheFolder;
    QString fRunFolder;
    int fLock = -1;
};
