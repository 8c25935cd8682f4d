#pragma once

#include "preview/TPreviewEncoding.h"

#include <QWidget>

class QPlainTextEdit;
class QTextEdit;

// The text preview: jvMemo for plain text and jvRTF for rich text, one of them
// showing, both read-only.
class TTextPreview : public QWidget
{
    Q_OBJECT

public:
    explicit TTextPreview(QWidget *Parent = nullptr);

    // Empty on success, else the reason the file could not be read.
    QString ShowText(const QString &Path, TPreviewEncoding Encoding, bool WordWrap);
    QString ShowRichText(const QString &Path, bool WordWrap);
    // The single line a declined large-file question leaves.
    void ShowStopped();
    void Clear();

    QPlainTextEdit *jvMemo() const { return fMemo; }
    QTextEdit *jvRTF() const { return fRtf; }

private:
    void ShowMemo(bool WordWrap);

    QPlainTextEdit *fMemo;
    QTextEdit *fRtf;
};
