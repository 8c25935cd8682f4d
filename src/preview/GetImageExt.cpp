/*
 * Names a file's picture type from its first ten bytes. The bytes are checked against a fixed
 * table of signatures, and the first match wins. When nothing matches, the upper-cased extension
 * is returned. A name without a dot gets an empty answer and the file is not opened; a file that
 * cannot be opened keeps its extension.
 */
#include "preview/GetImageExt.h"

#include "common/TTrace.h"
#include "preview/TPcxDecoder.h"
#include "preview/decoders/TPhotoFormats.h"

#include <QFile>
#include <QFileInfo>

namespace {

struct TSignature
{
    const char *Type;
    bool (*Matches)(const QByteArray &Head);
};

// True only when Head holds all Count bytes at Offset and they equal Bytes, so a short read never
// matches a signature that reaches past its end.
bool At(const QByteArray &Head, int Offset, const char *Bytes, int Count)
{
    return Head.size() >= Offset + Count && Head.mid(Offset, Count) == QByteArray(Bytes, Count);
}

// Order matters because the loop returns the first entry that matches; WMF has two entries, and
// either one names it.
const TSignature Signatures[] = {
    {"BMP", [](const QByteArray &H) { return At(H, 0, "\x42\x4D", 2); }},
    {"PNG", [](const QByteArray &H) { return At(H, 0, "\x89PNG\r\n\x1A\n", 8); }},
    {"GIF", [](const QByteArray &H) { return At(H, 0, "GIF", 3); }},
    {"JPG", [](const QByteArray &H) { return At(H, 0, "\xFF\xD8", 2); }},
    {"TIF", [](const QByteArray &H) {
         return At(H, 0, "II*", 3) || (At(H, 0, "MM", 2) && At(H, 3, "*", 1));
     }},
    {"WMF", [](const QByteArray &H) { return At(H, 0, "\xD7\xCD\xC6\x9A", 4); }},
    {"WMF", [](const QByteArray &H) {
         return (At(H, 0, "\x01\x00", 2) || At(H, 0, "\x02\x00", 2))
             && (At(H, 4, "\x00\x01", 2) || At(H, 4, "\x00\x03", 2));
     }},
    {"ICO", [](const QByteArray &H) {
         return At(H, 0, "\x00\x00", 2) && (At(H, 2, "\x01\x00", 2) || At(H, 2, "\x02\x00", 2));
     }},
    {"PCX", [](const QByteArray &H) { return TPcxDecoder::HasSignature(H); }},
};

// Maps a content type back to the extension's spelling when both name one format: TIF found in a
// file named .TIFF gives TIFF, while JPG found in a .PNG stays JPG.
QString SameFormatSpelling(const QString &Found, const QString &Extension)
{
    const bool Jpeg = Found == QLatin1String("JPG")
        && (Extension == QLatin1String("JFIF") || Extension == QLatin1String("JPEG"));
    // Most camera RAW formats are TIFF inside.
    const bool Tiff = Found == QLatin1String("TIF")
        && (Extension == QLatin1String("TIFF") || TPhotoFormats::IsCameraRawExtension(Extension));
    return Jpeg || Tiff ? Extension : Found;
}

} // namespace

QString GetImageExt(const QString &TheFileName)
{
    TRACK_ROUTINE("GetImageExt");
    // The last section of a name without a dot is the whole name, so the dot is checked
    // separately; a name ending in a dot gives an empty suffix and an empty answer.
    const QString Suffix = QFileInfo(TheFileName).fileName().section(QLatin1Char('.'), -1);
    const bool HasExtension = QFileInfo(TheFileName).fileName().contains(QLatin1Char('.'));
    const QString Extension = HasExtension ? Suffix.toUpper() : QString();
    if (Extension.isEmpty())
        return Extension;

    QFile File(TheFileName);
    if (!File.open(QIODevice::ReadOnly))
        return Extension;
    const QByteArray Head = File.read(10);
    for (const TSignature &Signature : Signatures) {
        if (Signature.Matches(Head))
            return SameFormatSpelling(QLatin1String(Signature.Type), Extension);
    }
    return Extension;
}
