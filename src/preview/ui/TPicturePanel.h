#pragma once

#include "preview/TPictureLoader.h"

#include <QTimer>
#include <QWidget>

class TPictureView;

// A still picture filling its panel, centred with its proportions kept. The
// picture is decoded off the UI thread at the size shown; the panel growing
// past the decoded size decodes it again, shrinking never does. The previous
// picture goes at once, so nothing of it stays while the next one decodes.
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

signals:
    void Shown(const QString &Path);
    void Failed(const QString &Path, const QString &Error);

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void Decoded(quint64 Ticket, const TDecodedPicture &Picture);
    void DecodeAgainIfGrown();
    QSize WantedSize() const;

    TPictureLoader fLoader;
    TPictureView *fView;
    QTimer fResizeSettle;
    QString fPath;
    quint64 fTicket = 0;
    QSize fFullSize;
};
