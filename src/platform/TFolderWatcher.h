#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Tells which names of a few folders changed on disk, whoever changed them. The
// list's follower owns one; tests give it a stand-in.
class TFolderWatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Follows exactly Folders from now on, dropping earlier ones. False, with
    // nothing followed, when a folder cannot be watched (the watch limit is reached,
    // or its file system tells nobody of changes); Why then says why.
    virtual bool Watch(const QStringList &Folders, QString *Why = nullptr) = 0;
    virtual void Clear() = 0;

signals:
    // Entries of Folder were created, removed, written or changed their attributes.
    void NamesChanged(const QString &Folder, const QStringList &Names);
    // An entry of Folder was renamed within it.
    void Renamed(const QString &Folder, const QString &From, const QString &To);
    // Changes were lost (the kernel's queue ran over): Folder must be read anew.
    void Overflowed(const QString &Folder);
    // Folder itself was removed, moved away, or its drive was unmounted.
    void FolderGone(const QString &Folder);
};
