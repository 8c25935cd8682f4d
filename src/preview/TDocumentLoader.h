#pragma once

#include "preview/TPreviewEncoding.h"

#include "preview/TLatestWork.h"

#include <QObject>

#include <memory>

class QTextDocument;

// What a document preview reads.
enum class TDocumentKind { Text, RichText, Html };

// Reads and parses text, RTF and web pages off the UI thread into a finished
// document, so that no file, however large or strange, freezes the window. Each
// Load supersedes the ones before: a load that has not started is skipped, and
// only the newest ticket's document is reported. Web pages come as inert
// documents that load nothing they name.
class TDocumentLoader : public QObject
{
    Q_OBJECT

public:
    // Rich text holds pictures and tables that the reader skips; beyond this it
    // is no longer a document anybody reads in a preview.
    static constexpr qint64 MaxRichTextBytes = 64 * 1024 * 1024;

    struct TBuilt
    {
        std::unique_ptr<QTextDocument> Document; // null on failure
        QString Error;
    };

    explicit TDocumentLoader(QObject *Parent = nullptr);

    // Returns the ticket Loaded will carry. Encoding matters for text only.
    quint64 Load(TDocumentKind Kind, const QString &Path, TPreviewEncoding Encoding);
    // Drops whatever is being read.
    void Cancel();

    // The reading itself, on the calling thread. Plain text is shown with its
    // long lines in pieces.
    static TBuilt Build(TDocumentKind Kind, const QString &Path, TPreviewEncoding Encoding);

signals:
    // Document is null when Error says why it could not be read. The receiver
    // takes the document by giving it a parent; one left without is deleted.
    void Loaded(quint64 Ticket, const QString &Path, QTextDocument *Document, const QString &Error);

private:
    void Deliver(quint64 Ticket, const QString &Path, QTextDocument *Document, const QString &Error);

    TLatestWork fWork;
};
