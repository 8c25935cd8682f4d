/*
 * Shows one document at a time in a stacked layout that holds a PDF view, an inert text browser or
 * a "Converting ..." label. Each Show method clears the previous document, records the path and
 * starts an off-thread load or conversion. The loader and converter signals come back to
 * ConversionFinished, PdfLoaded and PageLoaded, which take the document, switch the stack and call
 * Report. Office documents pass through the converter and then take the PDF path.
 */
#include "preview/ui/TDocumentPreview.h"

#include "preview/TDocumentLoader.h"
#include "preview/TOfficeConverter.h"
#include "preview/ui/TInertBrowser.h"
#include "preview/ui/TPageTurner.h"
#include "preview/ui/TPdfLoader.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QStackedLayout>
#include <QTextDocument>

TDocumentPreview::TDocumentPreview(QWidget *Parent)
    : QWidget(Parent)
    , fStack(new QStackedLayout(this))
    , fBrowser(new TInertBrowser(this))
    , fConverting(new QLabel(QStringLiteral("Converting ..."), this))
    , fConverter(new TOfficeConverter(this))
    , fPdfLoader(new TPdfLoader(this))
    , fPageLoader(new TDocumentLoader(this))
{
    setObjectName(QStringLiteral("jamPreview"));
    fConverting->setAlignment(Qt::AlignCenter);
    fStack->addWidget(fConverting);
    fStack->addWidget(fBrowser);
    connect(fConverter, &TOfficeConverter::Finished, this, &TDocumentPreview::ConversionFinished);
    connect(fPdfLoader, &TPdfLoader::Loaded, this, &TDocumentPreview::PdfLoaded);
    connect(fPageLoader, &TDocumentLoader::Loaded, this, &TDocumentPreview::PageLoaded);
}

TDocumentPreview::~TDocumentPreview() = default;

void TDocumentPreview::ShowPdf(const QString &Path)
{
    Clear();
    fPath = Path;
    fPdfLoader->Load(Path);
}

void TDocumentPreview::ShowHtml(const QString &Path)
{
    Clear();
    fPath = Path;
    fPageLoader->Load(TDocumentKind::Html, Path, {});
}

void TDocumentPreview::ShowOffice(const QString &Path)
{
    Clear();
    fPath = Path;
    // The label stays up until PdfLoaded switches to the PDF view or the conversion fails.
    fStack->setCurrentWidget(fConverting);
    fConverter->Convert(Path);
}

void TDocumentPreview::Clear()
{
    fConverter->Abandon();
    fPdfLoader->Cancel();
    fPageLoader->Cancel();
    // Each view lets go of its document before the document is deleted; the QPointer members then
    // become null, so a second Clear deletes nothing.
    if (fPdfView)
        fPdfView->setDocument(nullptr);
    delete fPdf;
    fBrowser->setDocument(nullptr);
    delete fPage;
    fPath.clear();
}

void TDocumentPreview::ConversionFinished(const QString &Path, const QString &Pdf, const QString &Error)
{
    // A conversion whose path is no longer shown, after another Show or a Clear, is dropped.
    if (Path != fPath)
        return;
    if (Pdf.isEmpty())
        Report(Error);
    else
        fPdfLoader->Load(Pdf);
}

// File is the converted PDF for an office document; what is shown stays fPath's.
void TDocumentPreview::PdfLoaded(quint64, const QString &, QPdfDocument *Document, const QString &Error)
{
    if (Document) {
        QPdfView *View = MakePdfView();
        // Once reparented to the preview, the document is freed at the next Clear or together with
        // the widget.
        Document->setParent(this);
        // For example, a 150-page PDF scrolls as one strip, while a 5000-page one shows a single
        // page at a time.
        View->setPageMode(Document->pageCount() <= MaxStripPages ? QPdfView::PageMode::MultiPage
                                                                 : QPdfView::PageMode::SinglePage);
        View->setDocument(Document);
        fPdf = Document;
        fStack->setCurrentWidget(View);
    }
    Report(Error);
}

void TDocumentPreview::PageLoaded(quint64, const QString &, QTextDocument *Document, const QString &Error)
{
    if (Document) {
        Document->setParent(this);
        Document->setDefaultFont(fBrowser->font());
        fBrowser->setDocument(Document);
        fPage = Document;
        fStack->setCurrentWidget(fBrowser);
    }
    Report(Error);
}

void TDocumentPreview::Report(const QString &Error)
{
    // Both signals name fPath, so an office document is reported under its own path, not under the
    // path of the converted PDF.
    if (Error.isEmpty())
        emit Shown(fPath);
    else
        emit Failed(fPath, Error);
}

QPdfView *TDocumentPreview::MakePdfView()
{
    if (!fPdfView) {
        fPdfView = new QPdfView(this);
        fPdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        new TPageTurner(fPdfView);
        fStack->addWidget(fPdfView);
    }
    return fPdfView;
}
