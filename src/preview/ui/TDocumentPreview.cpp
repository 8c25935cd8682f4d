#include "preview/ui/TDocumentPreview.h"

#include "preview/TOfficeConverter.h"
#include "preview/TTextLoader.h"
#include "preview/ui/TInertBrowser.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QStackedLayout>
#include <QStringDecoder>

TDocumentPreview::TDocumentPreview(QWidget *Parent)
    : QWidget(Parent)
    , fStack(new QStackedLayout(this))
    , fPdf(new QPdfDocument(this))
    , fPdfView(new QPdfView(this))
    , fBrowser(new TInertBrowser(this))
    , fConverting(new QLabel(QStringLiteral("Converting ..."), this))
    , fConverter(new TOfficeConverter(this))
{
    setObjectName(QStringLiteral("jamPreview"));
    fPdfView->setDocument(fPdf);
    fPdfView->setPageMode(QPdfView::PageMode::MultiPage);
    fPdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    fConverting->setAlignment(Qt::AlignCenter);
    fStack->addWidget(fConverting);
    fStack->addWidget(fPdfView);
    fStack->addWidget(fBrowser);
    connect(fConverter, &TOfficeConverter::Finished, this, &TDocumentPreview::ConversionFinished);
}

TDocumentPreview::~TDocumentPreview() = default;

QString TDocumentPreview::ShowPdf(const QString &Path)
{
    Clear();
    fPath = Path;
    return LoadPdf(Path);
}

QString TDocumentPreview::LoadPdf(const QString &File)
{
    if (fPdf->load(File) != QPdfDocument::Error::None || fPdf->pageCount() < 1)
        return QStringLiteral("QPdfDocument - the file is no readable PDF");
    fStack->setCurrentWidget(fPdfView);
    return QString();
}

QString TDocumentPreview::ShowHtml(const QString &Path)
{
    Clear();
    fPath = Path;
    const TTextLoader::THead Page = TTextLoader::ReadHead(Path, TTextLoader::MaxBytes);
    if (!Page.Error.isEmpty())
        return Page.Error;
    // The page's own charset, UTF-8 when it names none.
    QStringDecoder Decoder(QStringDecoder::encodingForHtml(Page.Bytes).value_or(QStringConverter::Utf8));
    fBrowser->setHtml(Decoder.decode(Page.Bytes));
    fStack->setCurrentWidget(fBrowser);
    return QString();
}

void TDocumentPreview::ShowOffice(const QString &Path)
{
    Clear();
    fPath = Path;
    fStack->setCurrentWidget(fConverting);
    fConverter->Convert(Path);
}

void TDocumentPreview::Clear()
{
    fConverter->Abandon();
    fPdf->close();
    fBrowser->clear();
    fPath.clear();
}

void TDocumentPreview::ConversionFinished(const QString &Path, const QString &Pdf, const QString &Error)
{
    if (Path != fPath)
        return;
    const QString Failure = Pdf.isEmpty() ? Error : LoadPdf(Pdf);
    if (Failure.isEmpty())
        emit Converted(Path);
    else
        emit Failed(Path, Failure);
}
