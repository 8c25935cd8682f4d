#include "preview/TPreviewHandOff.h"

TPreviewHandOff::TPreviewHandOff(QObject *Parent)
    : QObject(Parent)
{
    fTimer.setSingleShot(true);
    connect(&fTimer, &QTimer::timeout, this, &TPreviewHandOff::HandOn);
    fRestTimer.setSingleShot(true);
    connect(&fRestTimer, &QTimer::timeout, this, &TPreviewHandOff::Rest);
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
    NoteMotion();
    Schedule();
}

void TPreviewHandOff::NoteMotion()
{
    if (fSinceRequest.isValid() && fSinceRequest.elapsed() < RestMs) {
        fMoving = true;
        fRestTimer.start(RestMs);
    }
    fSinceRequest.start();
}

bool TPreviewHandOff::Moving() const
{
    return fMoving;
}

void TPreviewHandOff::Rest()
{
    fMoving = false;
    emit Rested();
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
// has passed, by which time later requests have replaced this one. Right away is
// a posted call rather than a zero timer: it then comes before the list's repaint,
// and a file starts playing that much sooner.
void TPreviewHandOff::Schedule()
{
    if (fTimer.isActive() || fHandOnPosted)
        return;
    const qint64 Since = fSinceHandOff.isValid() ? fSinceHandOff.elapsed() : Interval;
    if (Since < Interval) {
        fTimer.start(int(Interval - Since));
        return;
    }
    fHandOnPosted = true;
    QMetaObject::invokeMethod(this, &TPreviewHandOff::HandOn, Qt::QueuedConnection);
}

void TPreviewHandOff::HandOn()
{
    fHandOnPosted = false;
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
