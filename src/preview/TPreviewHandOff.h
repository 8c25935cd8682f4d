#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Hands the file list's selection to the preview dispatcher. A selection made
// after a pause is handed on at once; a burst (an arrow key held down) is
// coalesced to at most one hand-off per Interval, always of the newest request,
// so the preview follows only where the user rests. The queue keeps at most four
// requests as "D=" (folder) or "F=" (file) entries with their list row. While
// held (a folder is being listed) requests are dropped. It also tells whether the
// selection is still moving, so that work too noisy to start on every file passed
// (playback) can wait for Rested. Main thread only.
class TPreviewHandOff : public QObject
{
    Q_OBJECT

public:
    static constexpr int Interval = 315;
    static constexpr int MaxQueued = 4;
    // Longer than a held key's repeat, short enough that a rest feels instant.
    static constexpr int RestMs = 120;

    explicit TPreviewHandOff(QObject *Parent = nullptr);

    void SetFileList(const QString &FileName, bool IsFolder, int ItemIndex);
    // Takes the oldest request: its row, or -1 (name empty) when there is none.
    int GetFileList(QString &FileName, bool &IsFolder);
    int GetFileListCount() const { return int(fEntries.size()); }
    void ClearFileList();

    // Created held; the window releases it once the first folder is listed.
    void Hold();
    void Release();
    bool IsHeld() const { return fHeld; }

    // The latest request followed the one before within RestMs, and no rest has
    // passed since; Rested follows once it has.
    bool Moving() const;

signals:
    void Dispatch(const QString &FileName, int ItemIndex, bool IsFolder);
    void Rested();

private:
    void Schedule();
    void HandOn();
    void NoteMotion();
    void Rest();

    QStringList fEntries;
    QList<int> fRows;
    QTimer fTimer;
    QElapsedTimer fSinceHandOff;
    QElapsedTimer fSinceRequest;
    QTimer fRestTimer;
    bool fMoving = false;
    bool fHandOnPosted = false;
    bool fHeld = true;
};
