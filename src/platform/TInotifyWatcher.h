#pragma once

#include "platform/TFd.h"
#include "platform/TFolderWatcher.h"

#include <QHash>

class QSocketNotifier;

// The folder watcher on inotify. Events are read on the owner's thread whenever the
// descriptor is readable; the names of one read go out together.
class TInotifyWatcher : public TFolderWatcher
{
    Q_OBJECT

public:
    explicit TInotifyWatcher(QObject *Parent = nullptr);
    ~TInotifyWatcher() override;

    bool Watch(const QStringList &Folders, QString *Why = nullptr) override;
    void Clear() override;

    // File systems whose changes on the server are never told to this computer.
    static bool NotifiesChanges(const QString &Folder);

private:
    struct TEvents;

    void ReadEvents();
    void Deliver(TEvents &Events);

    TFd fFd;
    QSocketNotifier *fNotifier = nullptr;
    QHash<int, QString> fFolders; // watch descriptor -> folder
};
