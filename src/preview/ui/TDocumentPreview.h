#pragma once

#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedLayout;
class TInertBrowser;
class TOfficeConverter;

// jamPreview, the document previewer: PDF as scrollable pages fitted to the
// width, web pages inert, and office documents converted to PDF by LibreOffice
// while "Converting ..." shows.
class TDocumentPreview : public QWidget
{
    Q_OBJECT

public:
    explicit TDocumentPreview(QWidget *Parent = nullptr);
    ~TDocumentPreview() override;

    // Empty on success, else why the file could not be shown.
    QString ShowPdf(const QString &Path);
    QString ShowHtml(const QString &Path);
    // Starts the conversion; Converted or Failed follows unless another
    // document is shown first.
    void ShowOffice(const QString &Path);
    // Lets go of the document and abandons a conversion.
    void Clear();
    QString Path() const { return fPath; }

signals:
    void Converted(const QString &Path);
    void Failed(const QString &Path, const QString &Error);

private:
    // Empty on success; what is shown stays fPath's.
    QString LoadPdf(const QString &File);
    void ConversionFinished(const QString &Path, const QString &Pdf, const QString &Error);

    QStackedLayout *fStack;
    QPdfDocument *fPdf;
    QPdfView *fPdfView;
    TInertBrowser *fBrowser;
    QLabel *fConverting;
    TOfficeConverter *fConverter;
    QString fPath;
};
