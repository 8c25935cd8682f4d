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
// held (a folder is being listed) requests are dropped. Main thread only.
class TPreviewHandOff : public QObject
{
    Q_OBJECT

public:
    static constexpr int Interval = 315;
    static constexpr int MaxQueued = 4;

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

signals:
    void Dispatch(const QString &FileName, int ItemIndex, bool IsFolder);

private:
    void Schedule();
    void HandOn();

    QStringList fEntries;
    QList<int> fRows;
    QTimer fTimer;
    QElapsedTimer fSinceHandOff;
    bool fHeld = true;
};
