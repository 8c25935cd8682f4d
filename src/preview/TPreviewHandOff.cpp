#include "preview/TPreviewHandOff.h"

TPreviewHandOff::TPreviewHandOff(QObject *Parent)
    : QObject(Parent)
{
    fTimer.setSingleShot(true);
    connect(&fTimer, &QTimer::timeout, this, &TPreviewHandOff::HandOn);
}

void TPreviewHandOff::SetFileList(const QString &FileName, bool IsFolder, int ItemIndex)
{
    if (fHeld)
        return;
    while (fEntries.size() >= MaxQueued) {
        fEntries.removeFirst();
        fRows.removeFirst();
    }
    fEntries.append((IsFolder ? QStringLiteral("D=") : QStringLiteral("F=")) + FileName);
    fRows.append(ItemIndex);
    Schedule();
}

int TPreviewHandOff::GetFileList(QString &FileName, bool &IsFolder)
{
    FileName.clear();
    IsFolder = false;
    if (fEntries.isEmpty())
        return -1;
    const QString Entry = fEntries.takeFirst();
    const int Row = fRows.takeFirst();
    const qsizetype Equals = Entry.indexOf(QLatin1Char('='));
    IsFolder = Entry.left(Equals) == QLatin1String("D");
    FileName = Entry.mid(Equals + 1);
    return Row;
}

void TPreviewHandOff::ClearFileList()
{
    fEntries.clear();
    fRows.clear();
}

void TPreviewHandOff::Hold()
{
    fHeld = true;
    fTimer.stop();
    ClearFileList();
}

void TPreviewHandOff::Release()
{
    fHeld = false;
}

// Right away after a pause; otherwise when the interval since the last hand-off
// has passed, by which time later requests have replaced this one.
void TPreviewHandOff::Schedule()
{
    if (fTimer.isActive())
        return;
    const qint64 Since = fSinceHandOff.isValid() ? fSinceHandOff.elapsed() : Interval;
    fTimer.start(int(std::max<qint64>(0, Interval - Since)));
}

void TPreviewHandOff::HandOn()
{
    QString FileName, Name;
    bool IsFolder = false, Folder = false;
    int Row = -1;
    // Older requests would only fail the dispatcher's staleness test.
    while (GetFileListCount() > 0) {
        const int Taken = GetFileList(Name, Folder);
        if (Taken >= 0) {
            Row = Taken;
            FileName = Name;
            IsFolder = Folder;
        }
    }
    if (Row < 0 || fHeld)
        return;
    fSinceHandOff.start();
    emit Dispatch(FileName, Row, IsFolder);
}
