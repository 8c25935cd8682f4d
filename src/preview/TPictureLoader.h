#pragma once

#include "preview/TDecodedPicture.h"
#include "preview/TLatestWork.h"

#include <QObject>

// Decodes still pictures off the UI thread, in sRGB, turned upright by their
// orientation and no larger than the area that shows them: JPEG then decodes at
// a half, a quarter or an eighth of its size, and SVG renders at the size it is
// shown. Each Load supersedes the ones before: a load that has not started yet
// is skipped, and only the newest ticket's result is reported. A photo whose
// full decode is slow is reported twice: first its embedded thumbnail
// (TDecodedPicture::QuickLook), then the full picture.
class TPictureLoader : public QObject
{
    Q_OBJECT

public:
    explicit TPictureLoader(QObject *Parent = nullptr);

    // Returns the ticket Loaded will carry. An empty Wanted decodes full size.
    quint64 Load(const QString &Path, QSize Wanted);
    // Drops whatever is being decoded.
    void Cancel();
    // How many decodes ran to their end; for the benchmarks.
    int DecodesRun() const { return fDecodesRun; }

    // The decode itself, on the calling thread.
    static TDecodedPicture Decode(const QString &Path, QSize Wanted);
    static TDecodedPicture QuickLook(const QString &Path, QSize Wanted);

signals:
    void Loaded(quint64 Ticket, const TDecodedPicture &Picture);

private:
    void Deliver(quint64 Ticket, const TDecodedPicture &Picture);

    TLatestWork fWork;
    int fDecodesRun = 0;
};
