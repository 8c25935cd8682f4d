/*
 * Loads a PDF on a TLatestWork worker and delivers the result back on this object's thread.
 * Problem turns the load result and the page count into a message, which is empty when the
 * document can be shown.
 */
#include "preview/ui/TPdfLoader.h"

#include <QPdfDocument>
#include <QThread>

#include <memory>

namespace {

QString Problem(QPdfDocument::Error Error, int Pages)
{
    switch (Error) {
    case QPdfDocument::Error::None:
        // A document that loads without error but has zero pages still counts as damaged.
        return Pages > 0 ? QString() : QStringLiteral("This PDF file is damaged: it holds no page that can be read.");
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("The file could not be opened.");
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("This PDF file is protected by a password.");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("This PDF file is locked in a way that cannot be opened here.");
    default:
        return QStringLiteral("This PDF file is damaged: it could not be read.");
    }
}

} // namespace

TPdfLoader::TPdfLoader(QObject *Parent)
    : QObject(Parent)
{
}

quint64 TPdfLoader::Load(const QString &Path)
{
    QThread *Home = thread();
    return fWork.Start([this, Path, Home](quint64 Ticket) {
        auto Document = std::make_unique<QPdfDocument>();
        const QPdfDocument::Error Opened = Document->load(Path);
        const QString Error = Problem(Opened, Document->pageCount());
        // A superseded load is dropped here, and its document freed by the unique_ptr, before any
        // thread change or queued call.
        if (!fWork.IsLatest(Ticket))
            return;
        // On error the document is freed and null is delivered. Otherwise the document, created on
        // the worker thread, is moved to the loader's thread so the receiver can parent it there.
        if (!Error.isEmpty())
            Document.reset();
        else
            Document->moveToThread(Home);
        QPdfDocument *Loaded = Document.release();
        QMetaObject::invokeMethod(this, [this, Ticket, Path, Loaded, Error] { Deliver(Ticket, Path, Loaded, Error); },
                                  Qt::QueuedConnection);
    });
}

void TPdfLoader::Cancel()
{
    fWork.Cancel();
}

void TPdfLoader::Deliver(quint64 Ticket, const QString &Path, QPdfDocument *Document, const QString &Error)
{
    fWork.HandOver(Ticket, Document, [&] { emit Loaded(Ticket, Path, Document, Error); });
}
