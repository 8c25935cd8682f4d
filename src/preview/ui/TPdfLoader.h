#pragma once

#include "preview/TLatestWork.h"

#include <QObject>

class QPdfDocument;

// Opens PDF files off the UI thread: a damaged file of gigabytes makes the PDF
// library search it whole. Each Load supersedes the ones before, as with the
// other preview loaders.
class TPdfLoader : public QObject
{
    Q_OBJECT

public:
    explicit TPdfLoader(QObject *Parent = nullptr);

    quint64 Load(const QString &Path);
    void Cancel();

signals:
    // Document is null when Error says why the file cannot be shown. The
    // receiver takes the document by giving it a parent; one left without is
    // deleted.
    void Loaded(quint64 Ticket, const QString &Path, QPdfDocument *Document, const QString &Error);

private:
    void Deliver(quint64 Ticket, const QString &Path, QPdfDocument *Document, const QString &Error);

    TLatestWork fWork;
};
