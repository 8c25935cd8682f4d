/*
 * Builds a QTextDocument for text, RTF or HTML on a worker through TLatestWork. The finished
 * document is moved to the loader's thread and queued to Deliver, which hands it over with the
 * Loaded signal. Text and RTF documents get every block's layout prepared on the worker, while
 * HTML documents do not. Plain text, and RTF that turns out not to be RTF, pass through
 * InLinePieces. A build whose ticket is no longer the latest is dropped on the worker.
 */
#include "preview/TDocumentLoader.h"

#include "preview/LinePieces.h"
#include "preview/TInertDocument.h"
#include "preview/TRtfReader.h"
#include "preview/TTextLoader.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QThread>

namespace {

using TBuilt = TDocumentLoader::TBuilt;

TBuilt Failed(const QString &Error)
{
    return {nullptr, Error};
}

std::unique_ptr<QTextDocument> NewDocument()
{
    // Undo is switched off so that filling the document records no undo steps.
    auto Document = std::make_unique<TInertDocument>();
    Document->setUndoRedoEnabled(false);
    return Document;
}

// Every block gets its layout object here: the memo, when it takes a document,
// clears the layout of each block and would otherwise make them all on the UI
// thread (about 2 ms a thousand lines).
TBuilt Finished(std::unique_ptr<QTextDocument> Document)
{
    for (QTextBlock Block = Document->begin(); Block.isValid(); Block = Block.next())
        Block.layout();
    return {std::move(Document), QString()};
}

TBuilt BuildText(const QString &Path, TPreviewEncoding Encoding)
{
    const TTextLoader::TResult Loaded = TTextLoader::Load(Path, Encoding);
    if (!Loaded.Error.isEmpty())
        return Failed(Loaded.Error);
    std::unique_ptr<QTextDocument> Document = NewDocument();
    Document->setPlainText(InLinePieces(Loaded.Text));
    return Finished(std::move(Document));
}

void AppendLine(QTextDocument &Document, const QString &Line)
{
    QTextCursor End(&Document);
    End.movePosition(QTextCursor::End);
    End.insertBlock(QTextBlockFormat(), QTextCharFormat());
    End.insertText(Line);
}

TBuilt BuildRichText(const QString &Path)
{
    const TTextLoader::THead Rtf = TTextLoader::ReadHead(Path, TDocumentLoader::MaxRichTextBytes);
    if (!Rtf.Error.isEmpty())
        return Failed(Rtf.Error);
    std::unique_ptr<QTextDocument> Document = NewDocument();
    if (!TRtfReader::Read(Rtf.Bytes, *Document)) // not RTF inside: shown as it is
        Document->setPlainText(InLinePieces(TTextLoader::Decode(Rtf.Bytes, TPreviewEncoding::Ansi)));
    // Only the first MaxRichTextBytes were read; a line naming both sizes is appended as a new
    // block at the end.
    if (Rtf.Size > TDocumentLoader::MaxRichTextBytes)
        AppendLine(*Document, TTextLoader::TruncationLine(TDocumentLoader::MaxRichTextBytes, Rtf.Size));
    return Finished(std::move(Document));
}

TBuilt BuildHtml(const QString &Path)
{
    const TTextLoader::THead Page = TTextLoader::ReadHead(Path, TTextLoader::MaxBytes);
    if (!Page.Error.isEmpty())
        return Failed(Page.Error);
    // The page's own charset, UTF-8 when it names none.
    QStringDecoder Decoder(QStringDecoder::encodingForHtml(Page.Bytes).value_or(QStringConverter::Utf8));
    std::unique_ptr<QTextDocument> Document = NewDocument();
    Document->setHtml(Decoder.decode(Page.Bytes));
    // Unlike text and RTF, the page skips Finished, so its block layouts are not prepared on the
    // worker.
    return {std::move(Document), QString()};
}

} // namespace

TDocumentLoader::TDocumentLoader(QObject *Parent)
    : QObject(Parent)
{
}

quint64 TDocumentLoader::Load(TDocumentKind Kind, const QString &Path, TPreviewEncoding Encoding)
{
    // Taken on the caller's thread: the document is created on the worker and must be moved here
    // before its receiver uses it.
    QThread *Home = thread();
    return fWork.Start([this, Kind, Path, Encoding, Home](quint64 Ticket) {
        TBuilt Built = Build(Kind, Path, Encoding);
        // A newer Load superseded this one while it was building.
        if (!fWork.IsLatest(Ticket))
            return; // a large document is freed here rather than on the UI thread
        if (Built.Document)
            Built.Document->moveToThread(Home);
        // Ownership leaves the unique_ptr here and travels as a raw pointer through the queued
        // call to Deliver.
        QTextDocument *Document = Built.Document.release();
        QMetaObject::invokeMethod(this, [this, Ticket, Path, Document, Error = Built.Error] {
            Deliver(Ticket, Path, Document, Error);
        }, Qt::QueuedConnection);
    });
}

void TDocumentLoader::Cancel()
{
    fWork.Cancel();
}

void TDocumentLoader::Deliver(quint64 Ticket, const QString &Path, QTextDocument *Document, const QString &Error)
{
    // The emit runs inside HandOver, which also receives the document; one that the receiver
    // leaves without a parent is deleted.
    fWork.HandOver(Ticket, Document, [&] { emit Loaded(Ticket, Path, Document, Error); });
}

TDocumentLoader::TBuilt TDocumentLoader::Build(TDocumentKind Kind, const QString &Path, TPreviewEncoding Encoding)
{
    switch (Kind) {
    case TDocumentKind::Text: return BuildText(Path, Encoding);
    case TDocumentKind::RichText: return BuildRichText(Path);
    case TDocumentKind::Html: return BuildHtml(Path);
    }
    // Reached only for a Kind outside the three enum values, giving a failure with an empty error.
    return Failed(QString());
}
