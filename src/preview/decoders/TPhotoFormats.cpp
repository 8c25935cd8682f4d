/*
 * Tells which photo format a file or a catalog extension is in, and whether the loaded decoder
 * module reads it, and forwards decoding to that module's table. OfFile decides camera RAW by
 * extension alone. Otherwise it reads at most 64 leading bytes and checks them for JPEG XL
 * signatures, then for the brands of an ISO media "ftyp" box. Decode and QuickLook both call
 * IsAvailable first. That call loads the module through TPhotoDecoderModule::Table on first use
 * and confirms Table() is non-null before they dereference it.
 */
#include "preview/decoders/TPhotoFormats.h"

#include "preview/decoders/PhotoDecoderTable.h"
#include "preview/decoders/PhotoPixels.h"
#include "preview/decoders/TPhotoDecoderModule.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Upper case, without a dot. OfFile upper-cases the extension through UpperExtension; OfExtension
// compares what its caller passes unchanged.
const QStringList CameraRawExtensions = {
    QStringLiteral("3FR"), QStringLiteral("ARW"), QStringLiteral("CR2"), QStringLiteral("CR3"),
    QStringLiteral("CRW"), QStringLiteral("DCR"), QStringLiteral("DNG"), QStringLiteral("ERF"),
    QStringLiteral("IIQ"), QStringLiteral("K25"), QStringLiteral("KDC"), QStringLiteral("MEF"),
    QStringLiteral("MOS"), QStringLiteral("MRW"), QStringLiteral("NEF"), QStringLiteral("NRW"),
    QStringLiteral("ORF"), QStringLiteral("PEF"), QStringLiteral("RAF"), QStringLiteral("RW2"),
    QStringLiteral("RWL"), QStringLiteral("SR2"), QStringLiteral("SRF"), QStringLiteral("SRW"),
    QStringLiteral("X3F"),
};

// The brands of an ISO media file's leading "ftyp" box: the major one first.
QList<QByteArray> FileTypeBrands(const QByteArray &Head)
{
    QList<QByteArray> Brands;
    // Sixteen bytes hold the box size, "ftyp", the major brand and a minor version. Compatible
    // brands begin at offset 16.
    if (Head.size() < 16 || Head.mid(4, 4) != "ftyp")
        return Brands;
    // Big-endian box size.
    const quint32 BoxSize = quint32(quint8(Head[0])) << 24 | quint32(quint8(Head[1])) << 16
        | quint32(quint8(Head[2])) << 8 | quint8(Head[3]);
    // Clipped to the bytes read, so a 64-byte head yields at most 12 compatible brands. With a box
    // size of 28 the loop reads offsets 16, 20 and 24. A box size below 20 leaves only the major
    // brand.
    const qsizetype End = qMin<qsizetype>(Head.size(), BoxSize);
    // Bytes 12 to 15, the minor version, are skipped.
    Brands.append(Head.mid(8, 4));
    for (qsizetype At = 16; At + 4 <= End; At += 4)
        Brands.append(Head.mid(At, 4));
    return Brands;
}

TPhotoFormat OfIsoMedia(const QByteArray &Head)
{
    const QList<QByteArray> Brands = FileTypeBrands(Head);
    if (Brands.isEmpty())
        return TPhotoFormat::None;
    static const QList<QByteArray> Avif = {"avif", "avis"};
    static const QList<QByteArray> Heif = {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs", "mif1", "msf1"};
    // A major brand says it first; "mif1" files name their codec among the compatible ones.
    for (const QByteArray &Brand : Brands) {
        if (Avif.contains(Brand))
            return TPhotoFormat::Avif;
        if (Heif.contains(Brand) && Brand != "mif1" && Brand != "msf1")
            return TPhotoFormat::Heif;
    }
    // If no brand names a codec, a major brand of "mif1" or "msf1" still counts as HEIF; either
    // one appearing only among the compatible brands gives None.
    return Heif.contains(Brands.first()) ? TPhotoFormat::Heif : TPhotoFormat::None;
}

bool IsJpegXl(const QByteArray &Head)
{
    static const QByteArray Container("\x00\x00\x00\x0CJXL \x0D\x0A\x87\x0A", 12);
    // Either signature is accepted; the 12-byte one is compared in full, including its zero bytes.
    return Head.startsWith("\xFF\x0A") || Head.startsWith(Container);
}

QString UpperExtension(const QString &Path)
{
    const QString Name = QFileInfo(Path).fileName();
    // Only the part after the last dot is kept: "photo.tar.cr2" gives "CR2". A name without a dot
    // gives an empty string, which matches no format.
    return Name.contains(QLatin1Char('.')) ? Name.section(QLatin1Char('.'), -1).toUpper() : QString();
}

} // namespace

TPhotoFormat TPhotoFormats::OfFile(const QString &Path)
{
    // A RAW file is classified without opening it.
    if (IsCameraRawExtension(UpperExtension(Path)))
        return TPhotoFormat::CameraRaw;
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return TPhotoFormat::None;
    // A file shorter than 16 bytes yields no brands and, unless it matches a JPEG XL signature,
    // None.
    const QByteArray Head = File.read(64);
    return IsJpegXl(Head) ? TPhotoFormat::JpegXl : OfIsoMedia(Head);
}

TPhotoFormat TPhotoFormats::OfExtension(const QString &Extension)
{
    if (IsCameraRawExtension(Extension))
        return TPhotoFormat::CameraRaw;
    if (Extension == QLatin1String("AVIF") || Extension == QLatin1String("AVIFS"))
        return TPhotoFormat::Avif;
    if (Extension == QLatin1String("JXL"))
        return TPhotoFormat::JpegXl;
    static const QStringList Heif = {QStringLiteral("HEIC"), QStringLiteral("HEIF"), QStringLiteral("HEICS"),
                                     QStringLiteral("HEIFS"), QStringLiteral("HIF")};
    return Heif.contains(Extension) ? TPhotoFormat::Heif : TPhotoFormat::None;
}

bool TPhotoFormats::IsCameraRawExtension(const QString &Extension)
{
    return CameraRawExtensions.contains(Extension);
}

bool TPhotoFormats::IsAvailable(TPhotoFormat Format)
{
    // None is refused without loading the module.
    if (Format == TPhotoFormat::None)
        return false;
    const TPhotoDecoderTable *Decoders = TPhotoDecoderModule::Table();
    return Decoders && Decoders->CanDecode(Format);
}

QString TPhotoFormats::Name(TPhotoFormat Format)
{
    switch (Format) {
    case TPhotoFormat::Heif: return QStringLiteral("HEIF");
    case TPhotoFormat::Avif: return QStringLiteral("AVIF");
    case TPhotoFormat::JpegXl: return QStringLiteral("JPEG XL");
    case TPhotoFormat::CameraRaw: return QStringLiteral("camera RAW");
    case TPhotoFormat::None: break;
    }
    return QString();
}

QString TPhotoFormats::Unsupported(TPhotoFormat Format)
{
    // A non-empty load error means the module itself failed to load. Otherwise the module loaded
    // but does not read this format.
    const QString Missing = TPhotoDecoderModule::LoadError();
    if (!Missing.isEmpty())
        return QStringLiteral("This copy of Tidymoor cannot show %1 pictures: its photo decoders could not be "
                              "loaded (%2).").arg(Name(Format), Missing);
    return QStringLiteral("This copy of Tidymoor cannot show %1 pictures: it was built without the library that "
                          "reads them.").arg(Name(Format));
}

TDecodedPicture TPhotoFormats::Decode(TPhotoFormat Format, const QString &Path, QSize Wanted)
{
    if (!IsAvailable(Format))
        return DecodeFailed(Name(Format), Unsupported(Format));
    return TPhotoDecoderModule::Table()->Decode(Format, Path, Wanted);
}

TDecodedPicture TPhotoFormats::QuickLook(TPhotoFormat Format, const QString &Path, QSize Wanted)
{
    // An unavailable format gives a null picture with no message, so the caller just waits for
    // Decode.
    if (!IsAvailable(Format))
        return {};
    return TPhotoDecoderModule::Table()->QuickLook(Format, Path, Wanted);
}
