#pragma once

#include "preview/TPictureLoader.h"
#include "preview/TPicturePrefetcher.h"

#include <QTimer>
#include <QWidget>

class TPictureView;

// A still picture filling its panel, centred with its proportions kept. The
// picture is decoded off the UI thread at the size shown; the panel growing
// past the decoded size decodes it again, shrinking never does. The previous
// picture goes at once, so nothing of it stays while the next one decodes.
// Pictures prefetched at the panel's size show without a decode of their own.
// A photo with only a small embedded thumbnail shows that first, blown up, and
// sharpens when the full picture is decoded; Shown follows the full picture.
class TPicturePanel : public QWidget
{
    Q_OBJECT

public:
    TPicturePanel(const QString &ViewName, QWidget *Parent = nullptr);

    void Load(const QString &Path);
    void Clear();
    QString Path() const { return fPath; }
    TPictureView *View() const { return fView; }
    TPictureLoader &Loader() { return fLoader; }
    TPicturePrefetcher &Prefetcher() { return fPrefetcher; }

    // Decodes Paths ahead at the panel's size, for the steps the user may take next.
    void Prefetch(const QStringList &Paths);
    // Forgets the pictures decoded ahead (another folder is shown).
    void DropPrefetched();

signals:
    void QuickLookShown(const QString &Path);
    void Shown(const QString &Path);
    void Failed(const QString &Path, const QString &Error);

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void Decoded(quint64 Ticket, const TDecodedPicture &Picture);
    void PrefetchEnded(const QString &Path, const TDecodedPicture &Picture);
    void Present(const TDecodedPicture &Picture);
    void DecodeIfNoLongerAhead();
    void DecodeAgainIfGrown();
    QSize WantedSize() const;

    TPictureLoader fLoader;
    TPicturePrefetcher fPrefetcher;
    TPictureView *fView;
    QTimer fResizeSettle;
    QString fPath;
    quint64 fTicket = 0;
    bool fAwaitsPrefetch = false; // the picture shown is the one being decoded ahead
    QSize fFullSize;
};
