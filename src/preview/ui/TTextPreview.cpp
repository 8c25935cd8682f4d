/*
 * Shows a file's text in the plain memo or the rich-text box, with one visible at a time. Each
 * Show call cancels a pending load, shows its box, and puts empty placeholder documents in both
 * boxes before asking the loader. Loaded then puts the finished document into the box that fRich
 * selects. Every document shown is parented to this widget and deleted once it is replaced.
 */
#include "preview/ui/TTextPreview.h"

#include "preview/TDocumentLoader.h"
#include "preview/TInertDocument.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The rich-text box lays a document out whole when it is set, about 80 ms for
// a million characters; the memo lays out only what shows, and keeps the
// character formats (not the paragraph alignment).
constexpr int MaxRichBoxCharacters = 200000;

// Only the scroll bar is set here: with wrapping on, no horizontal bar is offered.
void SetWrapping(QAbstractScrollArea *Box, bool WordWrap)
{
    Box->setHorizontalScrollBarPolicy(WordWrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// Both boxes get the same wrap mode, so switching between them keeps the choice.
void SetWrapping(QPlainTextEdit *Memo, QTextEdit *Rtf, bool WordWrap)
{
    Memo->setLineWrapMode(WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Rtf->setLineWrapMode(WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    SetWrapping(Memo, WordWrap);
    SetWrapping(Rtf, WordWrap);
}

// The old document goes only once the box shows the new one.
template <class TBox>
void Replace(TBox *Box, QPointer<QTextDocument> &Shown, QTextDocument *Document, QObject *Owner)
{
    // Parenting to Owner frees the document with the widget even if it is never replaced. The box
    // font becomes the default so unformatted text uses the 16-pixel size.
    Document->setParent(Owner);
    Document->setDefaultFont(Box->font());
    Box->setDocument(Document);
    // Shown may already be null, and deleting null does nothing.
    delete Shown;
    Shown = Document;
}

} // namespace

TTextPreview::TTextPreview(QWidget *Parent)
    : QWidget(Parent)
    , fMemo(new QPlainTextEdit)
    , fRtf(new QTextEdit)
    , fLoader(new TDocumentLoader(this))
{
    fMemo->setObjectName(QStringLiteral("jvMemo"));
    fRtf->setObjectName(QStringLiteral("jvRTF"));
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    // Both boxes get 16-pixel text, which Replace passes on to every document as its default font.
    for (QWidget *Box : {static_cast<QWidget *>(fMemo), static_cast<QWidget *>(fRtf)}) {
        Layout->addWidget(Box);
        QFont Font = Box->font();
        Font.setPixelSize(16);
        Box->setFont(Font);
    }
    fMemo->setReadOnly(true);
    fRtf->setReadOnly(true);
    fRtf->setAcceptRichText(true);
    // The memo shows at the start.
    fRtf->hide();
    // Placeholders from the start make fMemoDocument and fRtfDocument track each box's document.
    PutInMemo(new TInertDocument);
    PutInRtf(new TInertDocument);
    connect(fLoader, &TDocumentLoader::Loaded, this, &TTextPreview::Loaded);
}

TTextPreview::~TTextPreview() = default;

void TTextPreview::ShowText(const QString &Path, TPreviewEncoding Encoding, bool WordWrap)
{
    ShowMemo(WordWrap);
    // With fRich false, Loaded always puts the result in the memo.
    fRich = false;
    fLoader->Load(TDocumentKind::Text, Path, Encoding);
}

void TTextPreview::ShowRichText(const QString &Path, bool WordWrap)
{
    // Cancelling first keeps a late result of an earlier load from landing here.
    fLoader->Cancel();
    fMemo->hide();
    PutInMemo(new TInertDocument);
    fRtf->show();
    PutInRtf(new TInertDocument);
    SetWrapping(fMemo, fRtf, WordWrap);
    fRich = true;
    // Rich text is always requested with Ansi encoding.
    fLoader->Load(TDocumentKind::RichText, Path, TPreviewEncoding::Ansi);
}

void TTextPreview::ShowStopped(bool WordWrap)
{
    // ShowMemo cancels any load, so no Finished follows the stopped message.
    ShowMemo(WordWrap);
    fMemo->setPlainText(QStringLiteral("Preview stopped by user"));
}

void TTextPreview::Clear()
{
    // Cancelled first so that a load still running cannot refill the boxes.
    fLoader->Cancel();
    PutInMemo(new TInertDocument); // a large text would otherwise stay in memory
    PutInRtf(new TInertDocument);
}

void TTextPreview::ShowMemo(bool WordWrap)
{
    fLoader->Cancel();
    fRtf->hide();
    PutInRtf(new TInertDocument);
    fMemo->show();
    PutInMemo(new TInertDocument);
    // Wrapping is set after both boxes have their new documents.
    SetWrapping(fMemo, fRtf, WordWrap);
}

void TTextPreview::Loaded(quint64, const QString &Path, QTextDocument *Document, const QString &Error)
{
    // Rich text longer than MaxRichBoxCharacters goes to the memo, for example a 250000-character
    // file. A null Document leaves the placeholders in place.
    if (Document && fRich && Document->characterCount() <= MaxRichBoxCharacters) {
        PutInRtf(Document);
        // Starts the view at the top of the document.
        fRtf->moveCursor(QTextCursor::Start);
    } else if (Document) {
        fRtf->hide();
        fMemo->show();
        PutInMemo(Document);
    }
    // Finished is emitted on success and on failure alike, carrying the loader's Error.
    emit Finished(Path, Error);
}

void TTextPreview::PutInMemo(QTextDocument *Document)
{
    // QPlainTextEdit only accepts documents laid out by QPlainTextDocumentLayout, so the layout is
    // set before the swap.
    Document->setDocumentLayout(new QPlainTextDocumentLayout(Document));
    Replace(fMemo, fMemoDocument, Document, this);
}

void TTextPreview::PutInRtf(QTextDocument *Document)
{
    Replace(fRtf, fRtfDocument, Document, this);
}
