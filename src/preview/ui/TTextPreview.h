#pragma once

#include "preview/TPreviewEncoding.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QTextDocument;
class QTextEdit;
class TDocumentLoader;

// The text preview: jvMemo for plain text and jvRTF for rich text, one of them
// showing, both read-only. Files are read and parsed off the UI thread; the
// finished document is then put in place whole.
class TTextPreview : public QWidget
{
    Q_OBJECT

public:
    explicit TTextPreview(QWidget *Parent = nullptr);
    ~TTextPreview() override;

    // Start reading Path; Finished follows unless another text is shown or the
    // preview is cleared first.
    void ShowText(const QString &Path, TPreviewEncoding Encoding, bool WordWrap);
    void ShowRichText(const QString &Path, bool WordWrap);
    // The single line a declined large-file question leaves, in the memo.
    void ShowStopped(bool WordWrap);
    void Clear();

    QPlainTextEdit *jvMemo() const { return fMemo; }
    QTextEdit *jvRTF() const { return fRtf; }

signals:
    // Error is empty when the text of Path shows, else why it could not be read.
    void Finished(const QString &Path, const QString &Error);

private:
    void ShowMemo(bool WordWrap);
    void Loaded(quint64 Ticket, const QString &Path, QTextDocument *Document, const QString &Error);
    void PutInMemo(QTextDocument *Document);
    void PutInRtf(QTextDocument *Document);

    QPlainTextEdit *fMemo;
    QTextEdit *fRtf;
    TDocumentLoader *fLoader;
    // The documents shown, ours, so that a replaced one is freed.
    QPointer<QTextDocument> fMemoDocument;
    QPointer<QTextDocument> fRtfDocument;
    bool fRich = false;
};
