#pragma once

#include "preview/TFolderChanges.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include <memory>

class TFileListModel;
class TFolderWatcher;

// Keeps the file list in step with the disk: the names the watcher reports are
// gathered, re-read off the UI thread and merged into the list in batches, a few
// times a second at most. Nothing is merged while the list is being read or while
// held (a file command of the program runs and refreshes the list itself); what
// changed meanwhile is merged afterwards, and a change the list already shows is
// no change. A trash shown in the list is followed through its files/ and info/
// folders too.
class TFolderFollower : public QObject
{
    Q_OBJECT

public:
    // Batches are merged at most this often, the first one sooner.
    static constexpr int MergeIntervalMs = 250;
    static constexpr int GatherMs = 60;
    // Names re-read and merged at once; a flood is merged over several batches.
    static constexpr int MaxNamesPerBatch = 4000;

    TFolderFollower(TFileListModel &Model, std::unique_ptr<TFolderWatcher> Watcher, QObject *Parent = nullptr);
    ~TFolderFollower() override;

    // A watcher of another kind for the folders shown from now on (tests put in a stand-in).
    void SetWatcher(std::unique_ptr<TFolderWatcher> Watcher);
    bool Following() const { return fFollowing; }
    void SetHeld(bool Held);

    // Reads Names (and the pairs of Renames) in Folder as they are now.
    static TFolderChanges ReadNames(const QString &Folder, const QStringList &Names,
                                    const QHash<QString, QString> &Renames);

signals:
    // Folder cannot be followed: it shows what it held when it was read, until a refresh.
    void NotFollowed(const QString &Folder, const QString &Why);
    // The shown folder was removed, moved away or its drive unmounted.
    void ShownFolderGone(const QString &Folder);
    void Merged(const TMergeResult &Result);

private:
    void Connect();
    void Follow(const QString &Folder);
    QStringList FoldersToWatch(const QString &Folder) const;
    void NamesChanged(const QString &Folder, const QStringList &Names);
    void Renamed(const QString &Folder, const QString &From, const QString &To);
    void Overflowed(const QString &Folder);
    void FolderGone(const QString &Folder);
    // Names of the shown folder that an event in Folder stands for.
    QStringList NamesInShownFolder(const QString &Folder, const QStringList &Names) const;
    void Schedule();
    void ReadPending();
    void ReadDone(quint64 Generation, const TFolderChanges &Changes);

    TFileListModel &fModel;
    std::unique_ptr<TFolderWatcher> fWatcher;
    QString fFolder;
    bool fFollowing = false;
    bool fHeld = false;
    bool fReading = false;
    bool fRelist = false; // changes were lost: read the whole folder again
    QSet<QString> fPending;
    QHash<QString, QString> fPendingRenames;
    quint64 fGeneration = 0; // of the folder shown; a read of an older one is dropped
    QTimer fBatchTimer;
    QElapsedTimer fSinceMerge;
    QThreadPool fPool;
};
