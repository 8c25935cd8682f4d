/*
 * Decides which preview a selected path gets, and what the explanation panel says when no preview
 * fits or one fails. Decide drops empty paths and anything that is neither a folder nor a regular
 * file. DecideFile checks in turn for a photo format by content, a text fallback, an image whose
 * content names another type and the SVG-as-text setting. ByType then maps the catalog type from
 * fTypeOf to a kind, and types the catalog leaves open go to ByContent, which sniffs the MIME
 * type. Failure turns a decision and an error into the texts shown.
 */
#include "preview/TPreviewDispatch.h"

#include "common/PathRoutines.h"
#include "common/TFileName.h"
#include "preview/GetImageExt.h"
#include "preview/TextFiles.h"
#include "preview/decoders/TPhotoFormats.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

const char ArchiveLine[] =
    "You can double-click this to open it to navigate the files and folders within (although they won't preview)";
const char ErrorEncounteredLine[] = "Error encountered while trying to preview this file with the default previewer.";
const char NoHandlerLine[] =
    "No handler found for this file, or you're navigating through a compressed file, like a ZIP file";

TPreviewDecision Explain(const QString &Ext, TExtType Type, const QString &Caption, Qt::Alignment Alignment,
                         const QStringList &Lines)
{
    // Builds a decision of the Explanation kind that carries Caption, Alignment and Lines.
    return {TPreviewKind::Explanation, Ext, Type, {Caption, Alignment, Lines}};
}

QString FileCaption(const QString &Ext)
{
    return Ext + QStringLiteral(" File");
}

QStringList ErrorLines(const char *Intro, const QString &Error)
{
    // The intro, a blank line, then the error text.
    return {QString::fromLatin1(Intro), QString(), Error};
}

} // namespace

TPreviewDispatch::TPreviewDispatch(TExtTypeOf TypeOf)
    : fTypeOf(std::move(TypeOf))
{
}

bool TPreviewDispatch::AsksBeforeLoading(qint64 FileSize, TPreviewEncoding Encoding)
{
    // Only UTF-16 files above LargeUtf16File ask first; a large file in any other encoding does
    // not.
    return FileSize > LargeUtf16File && IsUtf16(Encoding);
}

TPreviewDecision TPreviewDispatch::Decide(const QString &Path, bool IsFolder, const TPreviewSettings &Settings) const
{
    // A blank path yields the default decision, whose kind is Nothing.
    if (Path.trimmed().isEmpty())
        return {};
    const QFileInfo Info(Path);
    if (IsFolder)
        return Info.isDir() ? Explain(QString(), etNotSet, QStringLiteral("DIRECTORY"), Qt::AlignHCenter, {})
                            : TPreviewDecision();
    // Only regular files: opening a named pipe or a device would block.
    return Info.isFile() ? DecideFile(Path, Settings) : TPreviewDecision();
}

TPreviewDecision TPreviewDispatch::DecideFile(const QString &Path, const TPreviewSettings &Settings) const
{
    QString Ext = TFileName::Extension(Path);
    // Photos are checked first because the text fallback below could otherwise turn a photo with
    // an unknown extension into TXT.
    if (const std::optional<TPreviewDecision> Photo = AsPhoto(Path, Ext))
        return *Photo;
    // With TreatAsText on, a file with no extension is shown as text.
    if (Ext.isEmpty() && Settings.TreatAsText)
        Ext = QStringLiteral("TXT");
    Ext = FallBackToText(Path, Ext, Settings.TreatAsText);

    // An image whose content names another type, such as a JPEG named .PNG, is explained rather
    // than decoded.
    if (fTypeOf(Ext) == etImage) {
        const QString Real = GetImageExt(Path);
        if (!Real.isEmpty() && Real != Ext)
            return Explain(Ext, etImage, FileCaption(Ext), Qt::AlignLeft,
                           {QStringLiteral("This appears to be a ") + Real
                            + QStringLiteral(" file. If you want to display it, you need to rename the file)")});
    }
    if (Ext == QLatin1String("SVG") && Settings.SVGAsText)
        Ext = QStringLiteral("TXT");
    return ByType(Path, Ext, Settings);
}

// Today's photo formats, which the catalog leaves unsettled, are recognised by
// what the file holds, before any text fallback could claim them.
std::optional<TPreviewDecision> TPreviewDispatch::AsPhoto(const QString &Path, const QString &Ext) const
{
    const TExtType Type = fTypeOf(Ext);
    // Only unsettled extensions are probed, and never archives, so a type the catalog settles is
    // never overridden by the content.
    if ((Type != etNotSet && Type != etDefault) || IsArchive(Ext, true))
        return std::nullopt;
    const TPhotoFormat Format = TPhotoFormats::OfFile(Path);
    if (Format == TPhotoFormat::None)
        return std::nullopt;
    if (!TPhotoFormats::IsAvailable(Format))
        return Explain(Ext, Type, FileCaption(Ext), Qt::AlignHCenter, {TPhotoFormats::Unsupported(Format)});
    return TPreviewDecision{TPreviewKind::Picture, Ext, Type, {}};
}

QString TPreviewDispatch::FallBackToText(const QString &Path, const QString &Ext, bool TreatAsText) const
{
    const bool Known = fTypeOf(Ext) != etNotSet;
    // Example: an unknown LOG extension becomes TXT when TreatAsText is on or IsTextFile accepts
    // the file; otherwise it stays LOG and is later sniffed by ByContent.
    if (Known || IsArchive(Ext, true))
        return Ext;
    return TreatAsText || IsTextFile(Path, fTypeOf) ? QStringLiteral("TXT") : Ext;
}

TPreviewDecision TPreviewDispatch::ByType(const QString &Path, const QString &Ext,
                                          const TPreviewSettings &Settings) const
{
    const TExtType Type = fTypeOf(Ext);
    const auto Show = [&](TPreviewKind Kind) { return TPreviewDecision{Kind, Ext, Type, {}}; };
    if (Type == etImage)
        return Show(Ext == QLatin1String("WEBP") ? TPreviewKind::WebP
                    : Ext == QLatin1String("GIF") ? TPreviewKind::GIF
                                                  : TPreviewKind::Picture);
    // Archives are checked before the switch, so whatever their catalog type, they get the archive
    // explanation.
    if (IsArchive(Ext, true))
        return Explain(Ext, Type, FileCaption(Ext), Qt::AlignLeft, {QString::fromLatin1(ArchiveLine)});
    switch (Type) {
    case etVideo:
        return Settings.MediaPlayerAvailable
            ? Show(TPreviewKind::Video)
            : Explain(Ext, Type, FileCaption(Ext), Qt::AlignHCenter, {QStringLiteral("No default video handler installed")});
    case etAudio:
        return Settings.MediaPlayerAvailable
            ? Show(TPreviewKind::Audio)
            : Explain(Ext, Type, FileCaption(Ext), Qt::AlignHCenter, {QStringLiteral("No default audio handler installed")});
    case etOffice:
        return Settings.OfficeConverterAvailable()
            ? Show(TPreviewKind::Office)
            : Explain(Ext, Type, FileCaption(Ext), Qt::AlignHCenter,
                      {QStringLiteral("No default Office document handler installed")});
    case etText:
        return Show(Ext == QLatin1String("RTF") ? TPreviewKind::RichText : TPreviewKind::Text);
    case etPDF:
        return Show(TPreviewKind::Pdf);
    default:
        // Nothing here is a placeholder that ByContent replaces, while Ext and Type are kept.
        return ByContent(Path, Show(TPreviewKind::Nothing));
    }
}

// Types the catalog does not settle are shown by what the file holds.
TPreviewDecision TPreviewDispatch::ByContent(const QString &Path, TPreviewDecision Decision)
{
    // MatchContent judges by the file's bytes, not its name, and inherits also accepts subtypes,
    // such as source code types derived from text/plain.
    const QMimeType Mime = QMimeDatabase().mimeTypeForFile(Path, QMimeDatabase::MatchContent);
    if (Mime.inherits(QStringLiteral("application/pdf")))
        Decision.Kind = TPreviewKind::Pdf;
    else if (Mime.inherits(QStringLiteral("text/html")))
        Decision.Kind = TPreviewKind::Html;
    else if (Mime.inherits(QStringLiteral("text/plain")))
        Decision.Kind = TPreviewKind::Text;
    else
        return Explain(Decision.Ext, Decision.Type, QFileInfo(Path).fileName(), Qt::AlignHCenter,
                       {QString::fromLatin1(NoHandlerLine)});
    return Decision;
}

TExplanation TPreviewDispatch::Failure(const TPreviewDecision &Decision, const QString &Path, const QString &Error)
{
    const QString Caption = FileCaption(Decision.Ext);
    // True when the dispatch left the type to content sniffing.
    const bool ByContent = Decision.Type == etNotSet || Decision.Type == etDefault;
    switch (Decision.Kind) {
    case TPreviewKind::Picture:
    case TPreviewKind::WebP:
    case TPreviewKind::GIF:
        return {Caption, Qt::AlignLeft,
                ErrorLines("ERROR displaying the file. File may be corrupt, too big or have an invalid image palette. "
                           "Original error:", Error)};
    case TPreviewKind::Text:
    case TPreviewKind::RichText:
        // Text chosen by content sniffing gets the generic message at the end, captioned with the
        // path.
        if (ByContent)
            break;
        return {Caption, Qt::AlignLeft,
                ErrorLines("ERROR displaying the file. File may be corrupt or you do not have permission to access "
                           "it. Original error:", Error)};
    case TPreviewKind::Video:
        return {Caption, Qt::AlignHCenter, {QStringLiteral("No default video handler installed")}};
    case TPreviewKind::Audio:
        return {Caption, Qt::AlignHCenter, {QStringLiteral("No default audio handler installed")}};
    case TPreviewKind::Office:
        // LibreOffice is there (the dispatch checked): it failed, and the user is told why.
        return {Caption, Qt::AlignHCenter, ErrorLines("LibreOffice could not convert this document for the preview:", Error)};
    case TPreviewKind::Pdf:
        // A PDF found by content may have no extension, so its file name becomes the caption.
        return {Decision.Ext.isEmpty() ? QFileInfo(Path).fileName() : Caption, Qt::AlignHCenter, {Error}};
    default:
        break;
    }
    // Html and every other kind not handled above end up here.
    return {Path, Qt::AlignHCenter, ErrorLines(ErrorEncounteredLine, Error)};
}
