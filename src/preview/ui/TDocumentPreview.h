#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedLayout;
class QTextDocument;
class TDocumentLoader;
class TInertBrowser;
class TOfficeConverter;
class TPdfLoader;

// jamPreview, the document previewer: PDF as scrollable pages fitted to the
// width, web pages inert, and office documents converted to PDF by LibreOffice
// while "Converting ..." shows. Files are opened off the UI thread; the PDF
// view is made when the first PDF is shown.
class TDocumentPreview : public QWidget
{
    Q_OBJECT

public:
    // Up to this many pages a PDF scrolls as one strip; the strip's layout asks
    // the size of every page, which for thousands of pages stalls the window,
    // so longer documents show one page at a time, turned by the mouse wheel.
    static constexpr int MaxStripPages = 200;

    explicit TDocumentPreview(QWidget *Parent = nullptr);
    ~TDocumentPreview() override;

    // Each starts showing a document; Shown or Failed follows unless another
    // document is shown or the preview is cleared first.
    void ShowPdf(const QString &Path);
    void ShowHtml(const QString &Path);
    void ShowOffice(const QString &Path);
    // Lets go of the document and abandons a conversion.
    void Clear();
    QString Path() const { return fPath; }
    // Null until the first PDF shows.
    QPdfView *PdfView() const { return fPdfView; }
    TInertBrowser *Browser() const { return fBrowser; }

signals:
    void Shown(const QString &Path);
    void Failed(const QString &Path, const QString &Error);

private:
    void ConversionFinished(const QString &Path, const QString &Pdf, const QString &Error);
    void PdfLoaded(quint64 Ticket, const QString &File, QPdfDocument *Document, const QString &Error);
    void PageLoaded(quint64 Ticket, const QString &File, QTextDocument *Document, const QString &Error);
    void Report(const QString &Error);
    QPdfView *MakePdfView();

    QStackedLayout *fStack;
    QPdfView *fPdfView = nullptr;
    QPointer<QPdfDocument> fPdf;
    TInertBrowser *fBrowser;
    QPointer<QTextDocument> fPage;
    QLabel *fConverting;
    TOfficeConverter *fConverter;
    TPdfLoader *fPdfLoader;
    TDocumentLoader *fPageLoader;
    QString fPath;
};
