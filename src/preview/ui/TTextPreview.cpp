#include "preview/ui/TTextPreview.h"

#include "preview/TRtfReader.h"
#include "preview/TTextLoader.h"

#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Rich text holds pictures and tables that the reader skips; beyond this it is
// no longer a document anybody reads in a preview.
constexpr qint64 MaxRichTextBytes = 64 * 1024 * 1024;

void SetWrapping(QAbstractScrollArea *Box, bool WordWrap)
{
    Box->setHorizontalScrollBarPolicy(WordWrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

} // namespace

TTextPreview::TTextPreview(QWidget *Parent)
    : QWidget(Parent)
    , fMemo(new QPlainTextEdit)
    , fRtf(new QTextEdit)
{
    fMemo->setObjectName(QStringLiteral("jvMemo"));
    fRtf->setObjectName(QStringLiteral("jvRTF"));
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *Box : {static_cast<QWidget *>(fMemo), static_cast<QWidget *>(fRtf)}) {
        Layout->addWidget(Box);
        QFont Font = Box->font();
        Font.setPixelSize(16);
        Box->setFont(Font);
    }
    fMemo->setReadOnly(true);
    fRtf->setReadOnly(true);
    fRtf->setAcceptRichText(true);
    fRtf->hide();
}

QString TTextPreview::ShowText(const QString &Path, TPreviewEncoding Encoding, bool WordWrap)
{
    ShowMemo(WordWrap);
    const TTextLoader::TResult Loaded = TTextLoader::Load(Path, Encoding);
    if (!Loaded.Error.isEmpty())
        return Loaded.Error;
    fMemo->setPlainText(Loaded.Text);
    return QString();
}

QString TTextPreview::ShowRichText(const QString &Path, bool WordWrap)
{
    fMemo->hide();
    fMemo->clear();
    fRtf->show();
    fRtf->setLineWrapMode(WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    SetWrapping(fRtf, WordWrap);
    const TTextLoader::THead Rtf = TTextLoader::ReadHead(Path, MaxRichTextBytes);
    if (!Rtf.Error.isEmpty())
        return Rtf.Error;
    if (!TRtfReader::Read(Rtf.Bytes, *fRtf->document()))
        fRtf->setPlainText(TTextLoader::Decode(Rtf.Bytes, TPreviewEncoding::Ansi)); // not RTF inside: shown as it is
    fRtf->moveCursor(QTextCursor::Start);
    return QString();
}

void TTextPreview::ShowStopped()
{
    fMemo->setPlainText(QStringLiteral("Preview stopped by user"));
}

void TTextPreview::Clear()
{
    fMemo->clear();
    fRtf->clear();
}

void TTextPreview::ShowMemo(bool WordWrap)
{
    fRtf->hide();
    fRtf->clear();
    fMemo->show();
    fMemo->clear();
    fMemo->setLineWrapMode(WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    SetWrapping(fMemo, WordWrap);
}
